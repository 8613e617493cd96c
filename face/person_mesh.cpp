/*
 * Fits one similarity from the picture to the mean face's frame in closed form and carries the
 * points through it. A first pass takes both centres and mean depths, a second the turn and scale
 * about those centres, and a last one writes the mesh and the picture points its keys are read
 * from.
 */
#include "face/person_mesh.h"

#include <complex>
#include <stdexcept>
#include <vector>

#include "face/face_layout.h"

PersonFace PersonFaceOf(std::span<const PlacedPoint> placed) {
    const FaceMesh& mean = FaceMesh::Mean();
    if (static_cast<int>(placed.size()) != mean.PointCount())
        throw std::invalid_argument("a face mesh has 468 points");
    const double n = static_cast<double>(placed.size());

    // Picture points as complex numbers with y turned up, and the factor a
    // and offset b of the similarity m = a p + b fitting them by least squares.
    using Complex = std::complex<double>;
    Complex pictureMean, meshMean;
    double meanZ = 0, placedZ = 0;
    for (int i = 0; i < mean.PointCount(); ++i) {
        pictureMean += Complex(placed[i].x, -placed[i].y);
        meshMean += Complex(mean.Point(i).x, mean.Point(i).y);
        meanZ += mean.Point(i).z;
        placedZ += placed[i].z;
    }
    pictureMean /= n;
    meshMean /= n;
    meanZ /= n;
    placedZ /= n;
    Complex cross;
    double norm = 0;
    for (int i = 0; i < mean.PointCount(); ++i) {
        const Complex p = Complex(placed[i].x, -placed[i].y) - pictureMean;
        // The least-squares factor is the sum of conj(p) * m over the sum of |p|^2; a complex
        // factor turns and scales but cannot mirror, hence the y turned up first.
        cross += std::conj(p) * (Complex(mean.Point(i).x, mean.Point(i).y) - meshMean);
        norm += std::norm(p);
    }
    // Written as a negation so that a NaN coordinate is refused too.
    if (!(norm > 0)) throw std::invalid_argument("the face mesh's points all lie on one place");
    const Complex a = cross / norm;
    const double scale = std::abs(a);

    std::vector<mean_face::MeshPoint> points(placed.size());
    std::vector<BitmapPoint> onPicture(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Complex m = a * (Complex(placed[i].x, -placed[i].y) - pictureMean) + meshMean;
        const double networkZ = meanZ + scale * (placed[i].z - placedZ);
        const double meanFaceZ = mean.Point(i).z;
        // For a mean depth of 2 and a network depth of 4 this gives 2 + 0.6 * 2 = 3.2.
        points[i] = {m.real(), m.imag(), meanFaceZ + kNetworkDepthShare * (networkZ - meanFaceZ)};
        onPicture[i] = {placed[i].x, placed[i].y};
    }
    return {std::make_shared<const FaceMesh>(std::move(points)),
            MeshKeyPoints<BitmapPoint>(onPicture)};
}
