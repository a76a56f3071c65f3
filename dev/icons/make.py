#!/usr/bin/env python3
"""Writes every icon of the product. Run it after changing a drawing, and commit what it writes:

    resources/icons/              embedded icons, cursors and logos, found by their file names
    resources/assets/svg/         icon assets, found by their paths
    src/ui/graphics/icons/InlineIcons.* inline icons

The icon sheets of lumar-gallery show the result.
"""

import pathlib
import struct
import sys
import zlib

sys.dont_write_bytecode = True

import pictures
import symbols as s
from pen import fit, flatten, mirror, path_data, transform, turn

ROOT = pathlib.Path(__file__).resolve().parents[2]
INK = "#ACBDD5"  # menus replace this very colour with their own

EMBEDDED = {
    "light_grip-vertical": s.grip, "light_plus": s.plus, "light_times": s.cross,
    "regular-eraser": s.eraser, "regular-lasso": s.lasso, "regular-paint-brush": s.brush,
    "regular-pencil": s.pencil, "regular-repeat": s.repeat, "regular-sliders": s.sliders,
    "regular_clock": s.clock, "regular_heart": s.heart,
    "regular_magnifying-glass-minus": s.zoom_out, "regular_magnifying-glass-plus": s.zoom_in,
    "regular_maximize": s.corners, "regular_power-off": s.power,
    "solid_arrow-right-from-arc": s.leave, "solid_calculator": s.calculator,
    "solid_circle-caret-down": turn(s.caret_on_disc, 90), "solid_circle-caret-right": s.caret_on_disc,
    "solid_heart": s.solid_heart, "solid_music-alt": s.notes, "solid_plus": s.plus,
    "solid_power-off": s.power, "solid_routing_zoom": s.corners_with_view,
    "solid_search": s.magnifier, "solid_sigma": s.sigma, "solid_times-circle": s.cross_on_disc,
    "solid_wave-sine": s.sine, "solid_wave-square": s.square, "solid_wave-triangle": s.triangle,
    "solid_download": s.download, "solid_play": s.play, "solid_stop": s.stop,
    "solid_triangle-exclamation": s.warning, "solid_triangle": s.warning_plate, "mixer": s.mixer,
    "toolbar-brush": s.brush, "toolbar-delete": s.eraser, "toolbar-pencil": s.pencil,
    "toolbar-select": s.marquee, "kivo": pictures.MAKER, "partner": pictures.PARTNER,
}

CURSORS = {
    "brush": turn(s.brush, 90), "delete": s.delete_cursor, "hand-paper": s.open_hand,
    "hand-rock": s.closed_hand, "pencil-alt": turn(s.solid_pencil, 90), "select": s.select_cursor,
    "scissors": s.scissors,
}

ASSETS = {
    "folder": s.folder, "power": s.power, "keyboard": s.keyboard, "vertical-grip": s.grip,
    "slider-thumb": turn(s.play, 90), "modulation-dragger": s.four_ways,
    "chevron-down": turn(s.chevron, 90), "chevron-up": turn(s.chevron, -90),
    # The header shows these at their own size.
    "undo": s.undo, "redo": mirror(s.undo), "main-menu/retro": s.retro_page,
    "main-menu/librarian": s.library_page, "main-menu/routing": s.routing_page,
    "main-menu/modulation": s.sine, "main-menu/layers": s.layers, "main-menu/arp": s.arpeggio,
    "main-menu/settings": s.gear,
    **{"layer-icons/" + name: shape for name, shape in pictures.LAYERS.items()},
    **{"osc/" + name: shape for name, shape in pictures.OSCILLATORS.items()},
    **{"fx/" + name: shape for name, shape in pictures.EFFECTS.items()},
}

# Rows are the name, the drawing and, unless it is 16 x 16, the view box.
INLINE = {
    "Dialogs and text fields": [
        ("times-cirlce", s.cross_on_disc), ("clock", s.clock, 512, 512),
        ("delete", s.small_cross, 320, 512), ("search_solid_search.svg", s.magnifier),
        ("modal-kivo-logo", pictures.MAKER)],
    "Widgets": [
        ("boreal_caretLeft", mirror(s.small_chevron)), ("boreal_caretRight", s.small_chevron),
        ("boreal_solid_caret_left", mirror(s.caret)), ("boreal_solid_caret_right", s.caret),
        ("chevronUp", turn(s.chevron, -90)), ("chevronDown", turn(s.chevron, 90)),
        ("arrowRight", s.small_chevron, 4, 7), ("boreal_power", s.power),
        ("boreal_solid_heart", s.solid_heart, 512, 512), ("boreal_heart", s.heart, 512, 512),
        ("boreal_light_ellipsis_v", s.ellipsis), ("boreal_solid_dice-d6", s.die),
        ("boreal_solid_bookmark", s.bookmark), ("boreal_solid_th-list", s.bulleted_rows),
        ("boreal_solid_folder", s.folder), ("boreal_solid_ghost", s.ghost),
        ("boreal_solid_undo", s.undo), ("boreal_solid_redo", mirror(s.undo)),
        ("boreal_plus", s.plus), ("boreal_minus", s.minus), ("boreal_arrowDownAZ", s.sort_by_name),
        ("boreal_regularClock", s.clock), ("boreal_solidLayerGroup", s.solid_layers),
        ("boreal_solidMicrochip", s.chip), ("boreal_solidUserAstronaut", s.astronaut),
        ("boreal_solidLock", s.lock), ("boreal_solidLockOpen", s.open_lock),
        ("boreal_solidUser", s.user), ("boreal_history", s.history), ("boreal_preview", s.speaker),
        ("boreal_random", s.shuffle)],
    "The editor's header and pages": [
        ("random", s.shuffle, 21, 22), ("libHisBack", mirror(s.chevron), 8, 14),
        ("libHisNext", s.chevron, 8, 14), ("libHisReset", s.turn_back, 12, 14),
        ("folder", s.folder, 512, 512), ("plus", s.plus), ("emptyHeart", s.heart, 12, 10),
        ("all", s.outlined_tiles, 18, 18), ("icons", s.tiles), ("list", s.rows, 12, 8),
        ("keyboard", s.keyboard, 12, 12), ("plusCircle", s.plus_in_ring, 13, 14),
        ("waveform", s.waveform, 24, 20), ("expand", s.small_chevron, 6, 11),
        ("lock", s.lock, 12, 15), ("check", s.check, 448, 512), ("pencil", s.solid_pencil, 10, 9),
        ("search", s.magnifier, 512, 512), ("importFile", s.page_with_arrow, 512, 512)],
    "Pattern editors": [
        ("arpPencil", s.pencil), ("arpPaint", s.brush), ("arpSelect", s.marquee),
        ("arpDelete", s.eraser), ("arpExport", s.upload), ("arpImport", s.download),
        ("arpLock", s.lock), ("arpFollow", s.follow, 24, 25), ("arpPreview", s.speaker),
        ("arpZoomIn", s.zoom_in), ("arpZoomOut", s.zoom_out), ("arpZoomFit", s.corners),
        ("envInspector_regularGrid", s.grid)],
    "Routing": [
        ("routing_zoomIn", s.plus), ("routing_zoomOut", s.minus), ("routing_zoomFit", s.spread)],
    "User samples": [
        ("shLoop", s.repeat, 14, 12), ("shFade", s.crossfade, 14, 8), ("shClose", s.cross, 10, 10),
        ("itemClosed", s.small_chevron, 4, 7), ("itemOpen", turn(s.small_chevron, 90), 6, 5)],
    "The retro panel": [("retroGear", s.gear), ("retroPiano", s.keyboard)],
}

# Where the name itself would make a poor identifier, or none.
IDENTIFIERS = {"times-cirlce": "clearText", "delete": "deleteRow", "modal-kivo-logo": "modalLogo",
               "search_solid_search.svg": "searchField"}


def svg(content, width=16, height=16):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{content}</svg>')


def filled(shape, colour=INK, decimals=2):
    return f'<path fill="{colour}" d="{path_data(shape, decimals)}"/>'


def cursor(shape):
    """A magenta body on a green rim, which the editor both recolours."""
    body = transform(fit(shape, 14, 14), shift=1 + 1j)
    return svg(f'<path fill="#00FF00" stroke="#00FF00" stroke-width="1.6" stroke-linejoin="round" '
               f'd="{path_data(body)}"/>' + filled(body, "#FF00FF"))


def coverage(shape, width, height, samples=8):
    """Rows of pixels, each the share that the shape covers."""
    edges = [edge for points in map(flatten, shape) for edge in zip(points, points[1:] + points[:1])]
    rows = [[0.0] * width for _ in range(height)]
    for scan in range(height * samples):
        y, winding, left = (scan + 0.5) / samples, 0, 0
        for x, direction in sorted(
                (a.real + (b - a).real * (y - a.imag) / (b - a).imag, 1 if b.imag > y else -1)
                for a, b in edges if (a.imag > y) != (b.imag > y)):
            for pixel in range(int(left), min(int(x) + 1, width)) if winding else ():
                rows[scan // samples][pixel] += (min(x, pixel + 1) - max(left, pixel)) / samples
            winding, left = winding + direction, x
    return rows


def png(layers, width, height):
    """Of shapes that do not overlap, each with its RGB colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    covers = [(coverage(shape, width, height), colour) for shape, colour in layers]
    pixels = bytearray()
    for y in range(height):
        pixels.append(0)  # the row's filter: none
        for x in range(width):
            share, colour = max((rows[y][x], colour) for rows, colour in covers)
            pixels += bytes([*colour, round(255 * share)])
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def write(path, content):
    file = ROOT / path
    content = content if isinstance(content, bytes) else (content + "\n").encode()
    if not file.exists() or file.read_bytes() != content:
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(content)


def write_inline_icons():
    declarations, definitions, identifiers = [], [], []
    for heading, icons in INLINE.items():
        declarations += ["", f"// {heading}"]
        for name, shape, *box in icons:
            identifier = IDENTIFIERS.get(name, name.replace("-", "_"))
            path = filled(fit(shape, *box), decimals=1 if max(box) > 99 else 2) if box else filled(shape)
            identifiers.append(identifier)
            declarations.append(f"extern const char {identifier}[];"
                                + (f' ///< "{name}"' if name in IDENTIFIERS else ""))
            definitions.append(f'const char {identifier}[] = R"(inline:{name}/{svg(path, *box)})";')

    write("src/ui/graphics/icons/InlineIcons.h", "\n".join([
        '/// The icons that the program carries as text: "inline:", a name, "/" and an SVG document. They go',
        "/// wherever an icon name does (Icons.h). Constants, for any thread; written by dev/icons/make.py.",
        "#pragma once", "", "#include <span>", "", "// clang-format off", "namespace Kivo::Icons {",
        *declarations, "", "/// Every one of the above.",
        "std::span<const char* const> getInlineIcons();", "", "} // namespace Kivo::Icons"]))
    write("src/ui/graphics/icons/InlineIcons.cpp", "\n".join([
        "// Written by dev/icons/make.py: change the drawings there.", "",
        '#include "ui/graphics/icons/InlineIcons.h"', "", "// clang-format off", "namespace Kivo::Icons {", "",
        *definitions, "", "std::span<const char* const> getInlineIcons() {",
        "    static constexpr const char* table[] = {",
        *(f"        {', '.join(identifiers[i:i + 4])}," for i in range(0, len(identifiers), 4)),
        "    };", "    return table;", "}", "", "} // namespace Kivo::Icons"]))


def main():
    for name, shape in EMBEDDED.items():
        write(f"resources/icons/{name}.svg", svg(filled(shape)))
    for name, shape in CURSORS.items():
        write(f"resources/icons/cursor-{name}.svg", cursor(shape))
    for name, shape in ASSETS.items():
        write(f"resources/assets/svg/{name}.svg", svg(filled(shape, decimals=3 if "fx/" in name else 2)))

    # The one open line: the vowel filter's panel dashes it.
    write("resources/assets/svg/fx/vowel-dotted-path.svg",
          svg('<path fill="none" d="M0 0H6A4 4 0 0 1 10 4V22A4 4 0 0 0 14 26H195"/>', 195, 26))

    # The header gives the logo's white its text colour, and its black the accent.
    write("resources/icons/l5.svg",
          svg(filled(pictures.SUNRISE, "#000000") + filled(pictures.WORDMARK, "#FFFFFF"), 127, 24))
    write("resources/icons/Lumar.png",
          png([(transform(pictures.SUNRISE, 4), (0xFC, 0x81, 0x52)),
               (transform(pictures.WORDMARK, 4), (0xAC, 0xBD, 0xD5))], 127 * 4, 24 * 4))
    write_inline_icons()


if __name__ == "__main__":
    main()
