#!/usr/bin/python3
# Draws the 23 pictures of the questionnaire window and the order form into
# resources/ (or the folder given as the first argument).
#
# Debian packages: python3 python3-pil fonts-dejavu-core fonts-dejavu-extra
#
# Every picture is drawn at SS times its size and scaled down, which gives
# smooth edges; sizes are those of the controls that show the pictures.

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor

WHITE = (255, 255, 255)
GREEN = (0, 128, 0)          # &h008000
DARK = (0, 64, 0)            # &h004000
PALE = (204, 255, 204)       # &hCCFFCC
PALE2 = (179, 255, 179)      # &hB3FFB3
LIGHT = (46, 160, 46)        # top of the button gradient
DEEP = (0, 96, 0)            # bottom of the button gradient

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
SANS_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
SANS_COND_BOLD = os.path.join(FONT_DIR, "DejaVuSansCondensed-Bold.ttf")
SERIF = os.path.join(FONT_DIR, "DejaVuSerif.ttf")
SERIF_BOLD = os.path.join(FONT_DIR, "DejaVuSerif-Bold.ttf")
SERIF_ITALIC = os.path.join(FONT_DIR, "DejaVuSerifCondensed-Italic.ttf")


def font(path, size):
    return ImageFont.truetype(path, max(1, int(round(size * SS))))


def sc(*values):
    return [v * SS for v in values]


def new(w, h, colour=WHITE):
    return Image.new("RGB", (w * SS, h * SS), colour)


def finish(img):
    w, h = img.size
    return img.resize((w // SS, h // SS), Image.LANCZOS)


def mask_of(img, shape):
    """A greyscale mask of the image's size with `shape(draw)` filled in."""
    m = Image.new("L", img.size, 0)
    shape(ImageDraw.Draw(m))
    return m


def vertical_gradient(size, top, bottom, y0=0, y1=None):
    w, h = size
    y1 = h if y1 is None else y1
    g = Image.new("RGB", size, top)
    d = ImageDraw.Draw(g)
    span = max(1, y1 - y0)
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / span))
        c = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
        d.line([(0, y), (w, y)], fill=c)
    return g


def fill_gradient(img, mask, top, bottom, box=None):
    y0, y1 = (box[1], box[3]) if box else (0, img.size[1])
    img.paste(vertical_gradient(img.size, top, bottom, y0, y1), (0, 0), mask)


def shadow(img, mask, offset=(0, 2), blur=3, strength=0.35):
    """Soft grey shadow of `mask` under whatever is drawn next."""
    m = Image.new("L", img.size, 0)
    m.paste(mask, (int(offset[0] * SS), int(offset[1] * SS)))
    m = m.filter(ImageFilter.GaussianBlur(blur * SS))
    m = m.point(lambda v: int(v * strength))
    img.paste((40, 60, 40), (0, 0), m)


def text_centre(draw, xy, text, fnt, fill, spacing=0):
    """Draws `text` centred on xy (design pixels), optional letter spacing."""
    x, y = xy[0] * SS, xy[1] * SS
    if not spacing:
        draw.text((x, y), text, font=fnt, fill=fill, anchor="mm")
        return
    gap = spacing * SS
    widths = [draw.textlength(ch, font=fnt) for ch in text]
    total = sum(widths) + gap * (len(text) - 1)
    cx = x - total / 2
    for ch, wdt in zip(text, widths):
        draw.text((cx, y), ch, font=fnt, fill=fill, anchor="lm")
        cx += wdt + gap


def fitted_font(draw, path, text, size, max_width):
    """The largest font up to `size` in which `text` fits `max_width`."""
    while size > 4:
        f = font(path, size)
        if draw.textlength(text, font=f) <= max_width * SS:
            return f
        size -= 0.5
    return font(path, size)


# ---------------------------------------------------------------------------
# Round buttons

def round_button(w, h, cx, cy, r):
    """White picture with a green round button; returns (img, draw)."""
    img = new(w, h)
    box = sc(cx - r, cy - r, cx + r, cy + r)
    disc = mask_of(img, lambda d: d.ellipse(box, fill=255))
    shadow(img, disc, offset=(0, 1.5), blur=1.8, strength=0.45)
    fill_gradient(img, disc, LIGHT, DEEP, box)
    d = ImageDraw.Draw(img)
    # dark rim and a fine light ring inside it give the button an edge
    d.ellipse(box, outline=DARK, width=int(1.5 * SS))
    inner = sc(cx - r + 2.5, cy - r + 2.5, cx + r - 2.5, cy + r - 2.5)
    ring = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(ring).arc(inner, 200, 340, fill=(255, 255, 255, 90),
                             width=int(1.2 * SS))
    img.paste(ring, (0, 0), ring)
    return img, ImageDraw.Draw(img)


def arrow(draw, cx, cy, length, head, shaft, direction, fill=WHITE):
    """A solid arrow centred on cx, cy, pointing right (1) or left (-1)."""
    half = length / 2
    tip = cx + direction * half
    base = cx - direction * half
    neck = tip - direction * head
    pts = [(base, cy - shaft / 2), (neck, cy - shaft / 2), (neck, cy - head * 0.85),
           (tip, cy), (neck, cy + head * 0.85), (neck, cy + shaft / 2),
           (base, cy + shaft / 2)]
    draw.polygon([(x * SS, y * SS) for x, y in pts], fill=fill)
    # round the tail
    draw.ellipse(sc(base - shaft / 2, cy - shaft / 2, base + shaft / 2, cy + shaft / 2),
                 fill=fill)


def labelled_round_button(w, h, word, glyph, cy=None):
    cy = h / 2 if cy is None else cy
    r = min(w, h) / 2 - 3
    img, d = round_button(w, h, w / 2, cy, r)
    glyph(d, w / 2, cy - r * 0.18)
    f = fitted_font(d, SANS_BOLD, word, 13, r * 1.45)
    text_centre(d, (w / 2, cy + r * 0.48), word, f, WHITE)
    return finish(img)


def glyph_arrow(direction):
    def g(d, x, y):
        arrow(d, x, y, 40, 16, 10, direction)
    return g


def glyph_cross(d, x, y):
    k = 12
    wdt = int(8 * SS)
    for a, b in (((x - k, y - k), (x + k, y + k)), ((x - k, y + k), (x + k, y - k))):
        d.line(sc(*a, *b), fill=WHITE, width=wdt)
    for px, py in ((x - k, y - k), (x + k, y + k), (x - k, y + k), (x + k, y - k)):
        d.ellipse(sc(px - 4, py - 4, px + 4, py + 4), fill=WHITE)


def tick_path(d, pts, width, fill):
    d.line([(px * SS, py * SS) for px, py in pts], fill=fill,
           width=int(width * SS), joint="curve")
    for px, py in (pts[0], pts[-1]):
        d.ellipse(sc(px - width / 2, py - width / 2, px + width / 2, py + width / 2),
                  fill=fill)


def glyph_tick(d, x, y):
    tick_path(d, [(x - 14, y + 1), (x - 4, y + 11), (x + 15, y - 11)], 8, WHITE)


def glyph_info(d, x, y, size=1.0):
    d.ellipse(sc(x - 5 * size, y - 19 * size, x + 5 * size, y - 9 * size), fill=WHITE)
    d.rounded_rectangle(sc(x - 4.5 * size, y - 5 * size, x + 4.5 * size, y + 15 * size),
                        radius=2 * size * SS, fill=WHITE)


def glyph_printer(d, x, y):
    # paper fed in at the top
    d.rectangle(sc(x - 11, y - 18, x + 11, y - 6), fill=WHITE)
    # body
    d.rounded_rectangle(sc(x - 19, y - 8, x + 19, y + 8), radius=3 * SS, fill=WHITE)
    d.ellipse(sc(x + 12, y - 4, x + 15, y - 1), fill=GREEN)
    # slot and the printed sheet coming out
    d.rectangle(sc(x - 14, y + 2, x + 14, y + 4), fill=DEEP)
    d.rectangle(sc(x - 11, y + 3, x + 11, y + 18), fill=WHITE)
    for ly in (y + 8, y + 11.5, y + 15):
        d.line(sc(x - 7, ly, x + 7, ly), fill=GREEN, width=int(1.3 * SS))


def info_button(w, h):
    r = min(w, h) / 2 - 3
    img, d = round_button(w, h, w / 2, h / 2, r)
    k = r / 36.0
    glyph_info(d, w / 2, h / 2 + 2 * k, size=k)
    return finish(img)


def info_small(w, h):
    # at 32 pixels a rim and a ring only blur, so the small button is plain
    img = new(w, h)
    r = w / 2 - 1.5
    box = sc(w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r)
    disc = mask_of(img, lambda d: d.ellipse(box, fill=255))
    fill_gradient(img, disc, LIGHT, DEEP, box)
    d = ImageDraw.Draw(img)
    d.ellipse(box, outline=DARK, width=int(1 * SS))
    f = font(SERIF_BOLD, 22)
    text_centre(d, (w / 2, h / 2 + 0.5), "i", f, WHITE)
    return finish(img)


def start_button(w, h):
    r = min(w, h) / 2 - 6
    cx, cy = w / 2, h / 2 - 1
    img, d = round_button(w, h, cx, cy, r)
    # a second, thin ring just inside the rim
    d.ellipse(sc(cx - r + 9, cy - r + 9, cx + r - 9, cy + r - 9),
              outline=PALE2, width=int(1.5 * SS))
    f = font(SANS_BOLD, 40)
    text_centre(d, (cx, cy - 8), "Start", f, WHITE)
    arrow(d, cx, cy + 34, 36, 14, 8, 1, fill=PALE)
    return finish(img)


# ---------------------------------------------------------------------------
# The book's cover

def draw_cover(img, x, y, cw, ch, detail=True):
    """Draws the cover of "Orvanel" with its top left corner at x, y."""
    k = ch / 220.0  # the cover is designed 170 x 220
    box = sc(x, y, x + cw, y + ch)
    body = mask_of(img, lambda d: d.rectangle(box, fill=255))
    shadow(img, body, offset=(2.5 * k + 0.5, 3 * k + 0.5), blur=3.5 * k + 0.6,
           strength=0.5)
    fill_gradient(img, body, (10, 92, 10), (0, 52, 0), box)
    d = ImageDraw.Draw(img)
    # spine: a darker strip with a fold line
    spine = 11 * k
    d.rectangle(sc(x, y, x + spine, y + ch), fill=(0, 44, 0))
    d.line(sc(x + spine, y, x + spine, y + ch), fill=(60, 140, 60),
           width=max(1, int(0.8 * k * SS)))
    # inset frame
    m = 9 * k
    fx0, fy0, fx1, fy1 = x + spine + m, y + m, x + cw - m, y + ch - m
    d.rectangle(sc(fx0, fy0, fx1, fy1), outline=PALE2, width=max(1, int(0.9 * k * SS)))
    if detail:
        d.rectangle(sc(fx0 + 3 * k, fy0 + 3 * k, fx1 - 3 * k, fy1 - 3 * k),
                    outline=(110, 190, 110), width=max(1, int(0.5 * k * SS)))
    mid = (fx0 + fx1) / 2
    inner_w = fx1 - fx0
    # title
    title = fitted_font(d, SERIF, "Orvanel", 31 * k, inner_w - 10 * k)
    text_centre(d, (mid, y + 62 * k), "Orvanel", title, WHITE, spacing=1.2 * k)
    # rule with a diamond under the title
    ry = y + 84 * k
    d.line(sc(mid - 42 * k, ry, mid - 6 * k, ry), fill=PALE2, width=max(1, int(0.9 * k * SS)))
    d.line(sc(mid + 6 * k, ry, mid + 42 * k, ry), fill=PALE2, width=max(1, int(0.9 * k * SS)))
    dk = 3 * k
    d.polygon([(mid * SS, (ry - dk) * SS), ((mid + dk) * SS, ry * SS),
               (mid * SS, (ry + dk) * SS), ((mid - dk) * SS, ry * SS)], fill=PALE2)
    # emblem: two linked rings
    ey = y + 134 * k
    rr = 19 * k
    ring_w = max(1, int(3.2 * k * SS))
    d.ellipse(sc(mid - 11 * k - rr, ey - rr, mid - 11 * k + rr, ey + rr),
              outline=PALE, width=ring_w)
    d.ellipse(sc(mid + 11 * k - rr, ey - rr, mid + 11 * k + rr, ey + rr),
              outline=PALE2, width=ring_w)
    # the left ring passes over the right one at the top crossing
    d.arc(sc(mid - 11 * k - rr, ey - rr, mid - 11 * k + rr, ey + rr), 300, 340,
          fill=PALE, width=ring_w)
    # subtitle; too small to read on the thumbnail, so left off there
    if detail:
        sub = fitted_font(d, SERIF_ITALIC, "The Relationship Test", 12.5 * k,
                          inner_w - 12 * k)
        text_centre(d, (mid, y + 184 * k), "The Relationship Test", sub, PALE)
    # a faint sheen along the spine fold
    sheen = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(sheen).rectangle(sc(x + spine + 0.8 * k, y, x + spine + 5 * k, y + ch),
                                    fill=(255, 255, 255, 22))
    img.paste(sheen, (0, 0), sheen)


def cover_picture(w, h, cw, ch, detail=True):
    img = new(w, h)
    draw_cover(img, (w - cw) / 2 - 1, (h - ch) / 2 - 1.5, cw, ch, detail)
    return finish(img)


def buy_now(w, h):
    img = new(w, h)
    r = (h - 8) / 2
    x0, y0, x1, y1 = 30, 4, w - 3, h - 4
    box = sc(x0, y0, x1, y1)
    pill = mask_of(img, lambda d: d.rounded_rectangle(box, radius=r * SS, fill=255))
    shadow(img, pill, offset=(0, 1.2), blur=1.5, strength=0.45)
    fill_gradient(img, pill, LIGHT, DEEP, box)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(box, radius=r * SS, outline=DARK, width=int(1.3 * SS))
    # the book leans out of the left end of the button
    draw_cover(img, 4, 2, 37, 48, detail=False)
    d = ImageDraw.Draw(img)
    f = fitted_font(d, SANS_BOLD, "Buy now", 21, x1 - 50 - r)
    text_centre(d, ((46 + x1 - r / 2) / 2, h / 2 - 0.5), "Buy now", f, WHITE)
    return finish(img)


# ---------------------------------------------------------------------------
# Tick boxes

def tick_box(w, h, ticked):
    img = new(w, h)
    x0, y0, x1, y1 = 7, 8, w - 7, h - 7
    box = sc(x0, y0, x1, y1)
    sq = mask_of(img, lambda d: d.rounded_rectangle(box, radius=6 * SS, fill=255))
    shadow(img, sq, offset=(0, 1), blur=1.2, strength=0.35)
    fill_gradient(img, sq, WHITE, PALE, box)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(box, radius=6 * SS, outline=GREEN, width=int(2.5 * SS))
    if ticked:
        # a white halo keeps the tick clear of the frame where it crosses it
        pts = [(x0 + 7, y0 + 17), (x0 + 15, y1 - 8), (x1 + 1, y0 - 2)]
        tick_path(d, pts, 9.5, WHITE)
        tick_path(d, pts, 6.5, GREEN)
    return finish(img)


# ---------------------------------------------------------------------------
# Wait animation

def wait_frame(w, h, step, count=8):
    img = new(w, h)
    d = ImageDraw.Draw(img)
    cx, cy = w / 2, h / 2
    ring, dot = 66, 15
    for i in range(count):
        age = (step - i) % count      # 0 is the lit dot, then its trail
        t = age / (count - 1)
        colour = tuple(int(round(a + (b - a) * t ** 0.8)) for a, b in zip(DARK, PALE))
        grow = 1.0 - 0.35 * t
        ang = -math.pi / 2 + 2 * math.pi * i / count
        x, y = cx + ring * math.cos(ang), cy + ring * math.sin(ang)
        rr = dot * grow
        d.ellipse(sc(x - rr, y - rr, x + rr, y + rr), fill=colour)
    return finish(img)


# ---------------------------------------------------------------------------
# Padlock

def padlock(w, h):
    img = new(w, h)
    d = ImageDraw.Draw(img)
    # shackle
    d.arc(sc(3.2, 1.2, w - 3.2, 12.5), 180, 360, fill=DARK, width=int(2.2 * SS))
    d.line(sc(4.3, 6.8, 4.3, 10), fill=DARK, width=int(2.2 * SS))
    d.line(sc(w - 4.3, 6.8, w - 4.3, 10), fill=DARK, width=int(2.2 * SS))
    # body
    box = sc(0.8, 8.5, w - 0.8, h - 0.8)
    body = mask_of(img, lambda m: m.rounded_rectangle(box, radius=2 * SS, fill=255))
    fill_gradient(img, body, LIGHT, DEEP, box)
    d = ImageDraw.Draw(img)
    # keyhole
    cx = w / 2
    d.ellipse(sc(cx - 1.7, 11.3, cx + 1.7, 14.7), fill=WHITE)
    d.rectangle(sc(cx - 0.8, 13.5, cx + 0.8, 16.3), fill=WHITE)
    return finish(img)


# ---------------------------------------------------------------------------

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    os.makedirs(out, exist_ok=True)

    def jpeg(name, img):
        img.save(os.path.join(out, name), "JPEG", quality=95, subsampling=0,
                 optimize=True)

    jpeg("Pellory.jpg", cover_picture(259, 231, 170, 220))
    jpeg("Pellory_Sm.jpg", cover_picture(115, 107, 78, 101))
    jpeg("StartButton.jpg", start_button(200, 206))
    jpeg("BlankTick.jpg", tick_box(50, 51, False))
    jpeg("Ticked.jpg", tick_box(50, 51, True))
    jpeg("Previous.jpg", labelled_round_button(101, 101, "Previous", glyph_arrow(-1)))
    jpeg("Next.jpg", labelled_round_button(101, 101, "Next", glyph_arrow(1)))
    jpeg("Info.jpg", info_button(101, 101))
    # the results panel cuts off the lowest 4 rows, so the button sits high
    jpeg("Print.jpg", labelled_round_button(101, 125, "Print", glyph_printer, cy=56))
    jpeg("BuyNow.jpg", buy_now(207, 52))
    for step in range(8):
        frame = wait_frame(200, 200, step)
        frame.convert("P", palette=Image.ADAPTIVE, colors=64).save(
            os.path.join(out, "Wait%d.gif" % (step + 1)), "GIF")
    padlock(15, 19).save(os.path.join(out, "lock.png"), "PNG", optimize=True)
    jpeg("CrossButton.jpg", labelled_round_button(101, 101, "Cancel", glyph_cross))
    jpeg("TickButton.jpg", labelled_round_button(101, 101, "Submit", glyph_tick))
    jpeg("NextButton.jpg", labelled_round_button(101, 101, "Next", glyph_arrow(1)))
    jpeg("Info_sm.jpg", info_small(32, 32))


if __name__ == "__main__":
    main()
