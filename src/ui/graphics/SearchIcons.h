/// The two inline icons in the rows of a search field's history. Constants, for any thread.
#pragma once

namespace Kivo {

inline constexpr char clockIcon[] =
    R"(inline:clock/<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)"
    R"(<path fill-rule="evenodd" d="M256 16A240 240 0 0 1 256 496A240 240 0 0 1 256 16Z)"
    R"(M256 64A192 192 0 0 0 256 448A192 192 0 0 0 256 64Z)"
    R"(M232 120H280V242L366 292L342 334L232 270Z"/></svg>)";

inline constexpr char deleteIcon[] =
    R"(inline:delete/<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 320 512">)"
    R"(<path d="M34 96L160 222L286 96L320 130L194 256L320 382L286 416L160 290L34 416L0 382)"
    R"(L126 256L0 130Z"/></svg>)";

} // namespace Kivo
