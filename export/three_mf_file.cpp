#include "export/three_mf_file.h"

#include <Model/COM/NMR_DLLInterfaces.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr char kObjectName[] = "Vornel relief";
constexpr std::uint8_t kOpaque = 255;
// Where a reader finds no colour of its own: a light grey.
constexpr std::uint8_t kDefaultGrey = 200;

// One lib3mf object, released with its owner.
class Lib3mfHandle {
public:
    Lib3mfHandle() = default;
    ~Lib3mfHandle() {
        if (instance_ != nullptr) NMR::lib3mf_release(instance_);
    }
    Lib3mfHandle(const Lib3mfHandle&) = delete;
    Lib3mfHandle& operator=(const Lib3mfHandle&) = delete;

    NMR::PLib3MFBase* Get() const { return instance_; }
    NMR::PLib3MFBase** Out() { return &instance_; }

private:
    NMR::PLib3MFBase* instance_ = nullptr;
};

// Throws with lib3mf's own reason for a failed call on instance.
void Check(LIB3MFRESULT result, NMR::PLib3MFBase* instance, const char* step) {
    if (result == LIB3MF_OK) return;
    DWORD code = 0;
    LPCSTR message = nullptr;
    std::string reason = std::string("3MF writer: ") + step + " failed";
    if (instance != nullptr && NMR::lib3mf_getlasterror(instance, &code, &message) == LIB3MF_OK &&
        message != nullptr)
        reason += std::string(": ") + message;
    throw std::runtime_error(reason);
}

// Where lib3mf's ZIP writer puts its bytes: it goes back to fill in headers.
struct MemoryStream {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

// lib3mf's stream callbacks: 0 for success.
std::uint32_t WriteChunk(std::uint8_t* data, std::uint32_t count, void* user) {
    auto& stream = *static_cast<MemoryStream*>(user);
    if (stream.position + count > stream.bytes.size()) stream.bytes.resize(stream.position + count);
    std::copy(data, data + count,
              stream.bytes.begin() + static_cast<std::ptrdiff_t>(stream.position));
    stream.position += count;
    return 0;
}

std::uint32_t SeekTo(std::uint64_t position, void* user) {
    auto& stream = *static_cast<MemoryStream*>(user);
    if (position > stream.bytes.size()) return 1;
    stream.position = static_cast<std::size_t>(position);
    return 0;
}

NMR::MODELMESHCOLOR_SRGB Srgb(const Rgb8& colour) {
    return NMR::MODELMESHCOLOR_SRGB{colour.r, colour.g, colour.b, kOpaque};
}

void SetGeometry(NMR::PLib3MFBase* mesh, const ReliefSolid& solid) {
    std::vector<NMR::MODELMESHVERTEX> vertices(solid.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& p = solid.positions[i];
        vertices[i] = NMR::MODELMESHVERTEX{{p.x, p.y, p.z}};
    }
    std::vector<NMR::MODELMESHTRIANGLE> triangles(solid.triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = solid.triangles[i];
        triangles[i] = NMR::MODELMESHTRIANGLE{{t.a, t.b, t.c}};
    }
    Check(NMR::lib3mf_meshobject_setgeometry(mesh, vertices.data(),
                                             static_cast<DWORD>(vertices.size()), triangles.data(),
                                             static_cast<DWORD>(triangles.size())),
          mesh, "setting the geometry");
}

// Triangle colours need an object-wide default, or the writer refuses them.
void SetColours(NMR::PLib3MFBase* mesh, const ReliefSolid& solid) {
    Lib3mfHandle defaults;
    Check(NMR::lib3mf_object_createdefaultpropertyhandler(mesh, defaults.Out()), mesh,
          "creating the default colour");
    Check(NMR::lib3mf_defaultpropertyhandler_setcolorrgb(defaults.Get(), kDefaultGrey, kDefaultGrey,
                                                         kDefaultGrey),
          defaults.Get(), "setting the default colour");
    Lib3mfHandle properties;
    Check(NMR::lib3mf_meshobject_createpropertyhandler(mesh, properties.Out()), mesh,
          "creating the colours");
    std::vector<NMR::MODELMESH_TRIANGLECOLOR_SRGB> colours(solid.triangles.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Triangle& t = solid.triangles[i];
        colours[i] = NMR::MODELMESH_TRIANGLECOLOR_SRGB{
            {Srgb(solid.ColourOf(t.a)), Srgb(solid.ColourOf(t.b)), Srgb(solid.ColourOf(t.c))}};
    }
    Check(NMR::lib3mf_propertyhandler_setgradientcolorarray(properties.Get(), colours.data()),
          properties.Get(), "setting the colours");
}

}  // namespace

std::vector<std::uint8_t> EncodeThreeMf(const ReliefSolid& solid) {
    Lib3mfHandle model;
    Check(NMR::lib3mf_createmodel(model.Out()), nullptr, "creating the model");
    Check(NMR::lib3mf_model_setunit(model.Get(), NMR::MODELUNIT_MILLIMETER), model.Get(),
          "setting the unit");
    Lib3mfHandle mesh;
    Check(NMR::lib3mf_model_addmeshobject(model.Get(), mesh.Out()), model.Get(), "adding the mesh");
    Check(NMR::lib3mf_object_setnameutf8(mesh.Get(), kObjectName), mesh.Get(), "naming the mesh");
    SetGeometry(mesh.Get(), solid);
    SetColours(mesh.Get(), solid);
    Lib3mfHandle item;
    Check(NMR::lib3mf_model_addbuilditem(model.Get(), mesh.Get(), nullptr, item.Out()), model.Get(),
          "adding the build item");

    Lib3mfHandle writer;
    Check(NMR::lib3mf_model_querywriter(model.Get(), "3mf", writer.Out()), model.Get(),
          "creating the writer");
    // One pass into memory: measuring the size first would write it twice.
    MemoryStream stream;
    Check(NMR::lib3mf_writer_writetocallback(writer.Get(), reinterpret_cast<void*>(&WriteChunk),
                                             reinterpret_cast<void*>(&SeekTo), &stream),
          writer.Get(), "writing the package");
    return std::move(stream.bytes);
}
