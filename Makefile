# make run   installs what is missing, builds, starts the program
# make test  installs what is missing, builds with sanitizers in build/test, runs every test headless,
#            then the event-handling tests under valgrind on a build without sanitizers (build/plain)
# make bench builds optimised and runs the benchmarks

PACKAGES := cmake make g++ pkg-config qt6-base-dev qt6-base-private-dev qt6-base-dev-tools libgl-dev libglx-dev \
            libicu-dev libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-wine fonts-liberation2 \
            python3 valgrind
JOBS ?= $(shell nproc)
PROGRAM := build/bundle/bin/OrvanelRelationshipTest

.PHONY: deps run test bench build-release build-test build-plain clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	  else \
	    echo "Some packages are missing. Run this, then try again:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

build-release: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORT_TESTS=OFF -DORT_BENCH=ON
	cmake --build build -j$(JOBS)

build-test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DORT_SANITIZE=ON -DORT_TESTS=ON -DORT_BENCH=OFF
	cmake --build build/test -j$(JOBS)

build-plain: deps
	cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORT_SANITIZE=OFF -DORT_TESTS=ON -DORT_BENCH=OFF
	cmake --build build/plain -j$(JOBS) --target framework_tests

run: build-release
	$(PROGRAM)

test: build-test build-plain
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)
	cd build/plain && ctest --output-on-failure -L valgrind

bench: build-release
	@for b in build/bench/*_bench; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b"; done

clean:
	rm -rf build
