#include "engine/effects/Catalogue.h"

#include "dsp/effects/inserts/Analyzer.h"

namespace Kivo {
namespace {

template <class Effect>
std::unique_ptr<IEffect> make() {
    return std::make_unique<Effect>();
}

struct Row {
    InsertType type;
    std::unique_ptr<IEffect> (*create)();
};

constexpr Row rows[] = {
    {InsertType::analyzer, make<fx::Analyzer>},
};

} // namespace

std::unique_ptr<IEffect> createInsertEffect(InsertType type) {
    for (const auto& row : rows)
        if (row.type == type)
            return row.create();
    return nullptr;
}

} // namespace Kivo
