// A model's mesh file: any bytes are read or refused, never past their end,
// and a mesh that is read writes back to the same bytes.
#include "engine/render/model_mesh.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzz::Text(data, size);
    std::string error;
    auto mesh = engine::DecodeModelMesh(bytes, error);
    fuzz::Require(mesh.has_value() != !error.empty(), "a refused file says why, a read one says nothing");
    if (mesh) {
        fuzz::Require(engine::EncodeModelMesh(*mesh) == bytes, "a read mesh writes back byte for byte");
        for (std::uint32_t index : mesh->indices) fuzz::Require(index < mesh->vertices.size(), "indices in range");
    }
    return 0;
}
