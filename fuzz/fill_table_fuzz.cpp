// The ad network's fill table: any bytes give a table, and every slot it
// lists answers a request with sane timing.
#include <string>

#include "ads/fill_table.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshDataDir();  // quiets the log
    const auto table = Vendrelis::FillTable::Parse(std::string(fuzz::Text(data, size)), "fuzz");
    for (auto& [id, slot] : table.slots) {
        const auto& fill = table.For(id);
        fuzz::Require(&fill == &slot, "a listed slot answers for itself");
        fuzz::Require(fill.frames >= -1, "a slot answers after some frames, or never");
    }
    const std::string unlisted = "fuzz: a slot no table lists";
    if (!table.slots.count(unlisted))
        fuzz::Require(&table.For(unlisted) == &table.unlisted, "an unlisted slot gets the failing answer");
    return 0;
}
