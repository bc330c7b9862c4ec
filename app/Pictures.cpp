/*
 * Finds the program's pictures on disk and keeps each one after its first successful load. Every
 * accessor owns a static KeptPicture and hands it to Load with its file name; Load returns the
 * kept picture or climbs from the executable to the Resources folder to read it. A broken path to
 * the bundle ends in an exception, while a missing picture comes back as an empty pointer, so
 * callers must allow for both.
 */
#include "app/Pictures.h"

#include "framework/Files.h"
#include "framework/Table.h"

namespace {

// The two private variables of one accessor.
struct KeptPicture {
    bool called = false;
    fw::PicturePtr picture;
};

// Passes a present item through and turns a null one into an exception carrying `what`, so each
// step of the climb can use its result at once.
fw::FolderItemPtr Checked(fw::FolderItemPtr item, const char* what) {
    if (!item) throw fw::NilObjectException(what);
    return item;
}

// The caller's `kept` is changed in place, which is how a load lasts beyond the call.
fw::PicturePtr Load(KeptPicture& kept, const char* fileName) {
    if (!kept.called) {
        kept.called = true;
        kept.picture.reset();
    }
    if (!kept.picture) {
        // <bundle>/bin/<program> -> <bundle>/Resources
        const auto program = Checked(fw::ExecutableFile(), "no executable item");
        const auto bin = Checked(program->Parent(), "no parent of the executable");
        const auto bundle = Checked(bin->Parent(), "no parent of the executable's folder");
        // A null Resources item is not an error: the block is skipped and the result is an empty
        // picture. A null item for the file inside it throws, with the file name as the message.
        if (const auto resources = bundle->Child(QStringLiteral("Resources"))) {
            const auto file = Checked(resources->Child(QString::fromUtf8(fileName)), fileName);
            // Nothing when the file is absent or unreadable: the next call tries again.
            kept.picture = file->OpenAsPicture();
        }
    }
    return kept.picture;
}

} // namespace

// Each static belongs to its own accessor, so one picture's failed load does not affect another. A
// new accessor needs its own static too; a shared one would return whichever picture loaded first.
fw::PicturePtr Pellory() { static KeptPicture kept; return Load(kept, "Pellory.jpg"); }
fw::PicturePtr StartButton() { static KeptPicture kept; return Load(kept, "StartButton.jpg"); }
fw::PicturePtr BlankTick() { static KeptPicture kept; return Load(kept, "BlankTick.jpg"); }
fw::PicturePtr Ticked() { static KeptPicture kept; return Load(kept, "Ticked.jpg"); }
fw::PicturePtr Previous() { static KeptPicture kept; return Load(kept, "Previous.jpg"); }
fw::PicturePtr Next1() { static KeptPicture kept; return Load(kept, "Next.jpg"); }
fw::PicturePtr Info() { static KeptPicture kept; return Load(kept, "Info.jpg"); }
fw::PicturePtr Print() { static KeptPicture kept; return Load(kept, "Print.jpg"); }
fw::PicturePtr BuyNow() { static KeptPicture kept; return Load(kept, "BuyNow.jpg"); }
fw::PicturePtr Pellory_Sm() { static KeptPicture kept; return Load(kept, "Pellory_Sm.jpg"); }
fw::PicturePtr Wait1() { static KeptPicture kept; return Load(kept, "Wait1.gif"); }
fw::PicturePtr Wait2() { static KeptPicture kept; return Load(kept, "Wait2.gif"); }
fw::PicturePtr Wait3() { static KeptPicture kept; return Load(kept, "Wait3.gif"); }
fw::PicturePtr Wait4() { static KeptPicture kept; return Load(kept, "Wait4.gif"); }
fw::PicturePtr Wait5() { static KeptPicture kept; return Load(kept, "Wait5.gif"); }
fw::PicturePtr Wait6() { static KeptPicture kept; return Load(kept, "Wait6.gif"); }
fw::PicturePtr Wait7() { static KeptPicture kept; return Load(kept, "Wait7.gif"); }
fw::PicturePtr Wait8() { static KeptPicture kept; return Load(kept, "Wait8.gif"); }
fw::PicturePtr lock() { static KeptPicture kept; return Load(kept, "lock.png"); }
fw::PicturePtr CrossButton() { static KeptPicture kept; return Load(kept, "CrossButton.jpg"); }
fw::PicturePtr TickButton() { static KeptPicture kept; return Load(kept, "TickButton.jpg"); }
fw::PicturePtr NextButton() { static KeptPicture kept; return Load(kept, "NextButton.jpg"); }
fw::PicturePtr Info_sm() { static KeptPicture kept; return Load(kept, "Info_sm.jpg"); }
