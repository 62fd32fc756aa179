// Draws the form's button pictures and window icon into ui/images/ (run by cmake/draw-images.sh).
// Each picture is a rounded tile with a soft gradient and a white glyph, 48 x 48 with alpha.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

using Glyph = std::function<void(QPainter&)>;

// Widths are in the 48-unit grid that Tile sets up, so strokes grow with the picture: 3.2 becomes
// about 4.3 pixels at size 64.
QPen GlyphPen(qreal width = 3.2) { return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Paints from back to front: shadow, gradient tile, gloss, rim, glyph. Everything is drawn on a 48
// x 48 grid and scaled to the requested size, so at 64 the point (24, 24) lands on pixel (32, 32)
// and one glyph function serves both sizes.
QImage Tile(int size, QColor top, QColor bottom, const Glyph& glyph) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the area outside the tile has to be cleared
    // explicitly.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);

    // Covers x 3 to 45 and y 2 to 44. The shadow, two units lower, ends at 46 and still fits the
    // grid.
    const QRectF tile(3, 2, 42, 42);
    // shadow
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(tile.translated(0, 2), 10, 10);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setBrush(fill);
    p.drawRoundedRect(tile, 10, 10);
    // gloss on the upper half
    QLinearGradient gloss(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
    // Fades from faint white at the top to nothing at the tile's middle, y = 23. The rectangle
    // drawn with it also ends there, 44 - 21, so the gloss shows no lower edge.
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawRoundedRect(tile.adjusted(1, 1, -1, -tile.height() / 2), 9, 9);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // The half-unit inset puts the outer side of the one-unit line exactly on the tile's edge, and
    // the radius shrinks by the same half unit to stay concentric.
    p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 9.5, 9.5);

    // The painter still carries the rim's pen and an empty brush, so each glyph sets its own
    // before drawing.
    glyph(p);
    return image;
}

void FileLoad(QPainter& p) {
    // open folder with an arrow coming out of it
    p.setPen(GlyphPen(2.6));
    p.setBrush(QColor(255, 255, 255, 40));
    // Left open on purpose: the fill closes the shape by itself, but no outline is drawn from (36,
    // 23) back to (11, 35), where the front flap goes.
    QPainterPath back;
    back.moveTo(11, 35);
    back.lineTo(11, 15);
    back.lineTo(19, 15);
    back.lineTo(22, 18);
    back.lineTo(36, 18);
    back.lineTo(36, 23);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(11, 35);
    front.lineTo(16, 24);
    front.lineTo(39, 24);
    front.lineTo(34, 35);
    front.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(front);
    // Green like the tile, because a white arrow would vanish on the white flap.
    p.setPen(QPen(QColor(40, 130, 70), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(25, 33), QPointF(25, 27));
    p.drawPolyline(QPolygonF({QPointF(22, 29.5), QPointF(25, 26.5), QPointF(28, 29.5)}));
}

void SaveAs(QPainter& p) {
    // floppy disk
    p.setPen(GlyphPen(2.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath disk;
    disk.moveTo(12, 12);
    disk.lineTo(31, 12);
    disk.lineTo(36, 17);
    disk.lineTo(36, 35);
    disk.lineTo(12, 35);
    disk.closeSubpath();
    p.drawPath(disk);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(17, 12, 12, 8));
    // Close to the tile's darker gold, so the shutter slot and the label lines look cut out of the
    // white parts.
    p.setBrush(QColor(150, 120, 20));
    p.drawRect(QRectF(24.5, 13.5, 3, 5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(16, 25, 16, 10), 1.5, 1.5);
    p.setPen(QPen(QColor(150, 120, 20), 1.4));
    p.drawLine(QPointF(19, 28.5), QPointF(29, 28.5));
    p.drawLine(QPointF(19, 31.5), QPointF(29, 31.5));
}

// Shared page outline for CppGen and IniGen. It leaves its own pen and brush set, so both callers
// choose theirs again afterwards.
void Document(QPainter& p) {
    p.setPen(GlyphPen(2.4));
    p.setBrush(QColor(255, 255, 255, 40));
    QPainterPath page;
    page.moveTo(14, 10);
    page.lineTo(28, 10);
    page.lineTo(35, 17);
    page.lineTo(35, 37);
    page.lineTo(14, 37);
    page.closeSubpath();
    p.drawPath(page);
    p.drawPolyline(QPolygonF({QPointF(28, 10), QPointF(28, 17), QPointF(35, 17)}));
}

void CppGen(QPainter& p) {
    Document(p);
    // braces
    p.setPen(GlyphPen(2.2));
    p.setBrush(Qt::NoBrush);
    // The two braces mirror each other about x = 24.5, the middle of the page: matching x values
    // add up to 49, as in 22 + 27 and 17.5 + 31.5. Moving one means moving the other.
    QPainterPath left;
    left.moveTo(22, 20);
    left.cubicTo(19, 20, 20, 24, 20, 25);
    left.cubicTo(20, 26.5, 19, 27, 17.5, 27);
    left.cubicTo(19, 27, 20, 27.5, 20, 29);
    left.cubicTo(20, 30, 19, 34, 22, 34);
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(27, 20);
    right.cubicTo(30, 20, 29, 24, 29, 25);
    right.cubicTo(29, 26.5, 30, 27, 31.5, 27);
    right.cubicTo(30, 27, 29, 27.5, 29, 29);
    right.cubicTo(29, 30, 30, 34, 27, 34);
    p.drawPath(right);
}

void IniGen(QPainter& p) {
    Document(p);
    // a section header and two key=value lines
    p.setPen(GlyphPen(2.0));
    p.drawPolyline(QPolygonF({QPointF(20, 19), QPointF(18, 19), QPointF(18, 24), QPointF(20, 24)}));
    p.drawPolyline(QPolygonF({QPointF(26, 19), QPointF(28, 19), QPointF(28, 24), QPointF(26, 24)}));
    p.drawLine(QPointF(18.5, 28.5), QPointF(22, 28.5));
    p.drawLine(QPointF(26, 28.5), QPointF(31, 28.5));
    p.drawLine(QPointF(18.5, 33), QPointF(22, 33));
    p.drawLine(QPointF(26, 33), QPointF(30, 33));
    // A thinner pen for the equals signs, whose two strokes lie 0.9 above and below the middle of
    // their line: 27.6 and 29.4 around 28.5.
    p.setPen(GlyphPen(1.2));
    p.drawLine(QPointF(23.3, 27.6), QPointF(24.8, 27.6));
    p.drawLine(QPointF(23.3, 29.4), QPointF(24.8, 29.4));
    p.drawLine(QPointF(23.3, 32.1), QPointF(24.8, 32.1));
    p.drawLine(QPointF(23.3, 33.9), QPointF(24.8, 33.9));
}

void Exit(QPainter& p) {
    // power symbol
    p.setPen(GlyphPen(3.4));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
    // Starting at 120 and sweeping 300 ends at 60, which leaves a gap at the top for the vertical
    // stroke.
    p.drawArc(QRectF(13, 13, 22, 22), 120 * 16, 300 * 16);
    p.drawLine(QPointF(24, 10.5), QPointF(24, 23));
}

void Icon(QPainter& p) {
    // a "C" with three entry lines: the class from the table
    p.setPen(GlyphPen(4.0));
    p.setBrush(Qt::NoBrush);
    // From 45 degrees over 270 to 315, which opens the ring to the right, where the three lines
    // enter.
    p.drawArc(QRectF(10, 11, 22, 22), 45 * 16, 270 * 16);
    p.setPen(GlyphPen(2.6));
    p.drawLine(QPointF(27, 19), QPointF(37, 19));
    p.drawLine(QPointF(29, 23.5), QPointF(37, 23.5));
    p.drawLine(QPointF(27, 28), QPointF(37, 28));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The default folder is relative to the current directory, so a run without an argument
    // depends on where it is started.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("ui/images");
    QDir().mkpath(folder);
    struct Picture {
        const char* file;
        int size;
        QColor top, bottom;
        Glyph glyph;
    };
    const Picture pictures[] = {
        {"file_load.png", 48, QColor(88, 190, 110), QColor(34, 128, 64), FileLoad},
        {"save_as.png", 48, QColor(214, 180, 60), QColor(150, 118, 18), SaveAs},
        {"cpp_gen.png", 48, QColor(84, 146, 230), QColor(36, 84, 170), CppGen},
        {"ini_gen.png", 48, QColor(40, 182, 182), QColor(0, 112, 116), IniGen},
        {"exit.png", 48, QColor(232, 96, 88), QColor(168, 40, 40), Exit},
        {"colvane.png", 64, QColor(40, 182, 182), QColor(36, 84, 170), Icon},
        {"colvane_48.png", 48, QColor(40, 182, 182), QColor(36, 84, 170), Icon},  // the desktop icon
    };
    for (const Picture& picture : pictures) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(picture.file);
        // save() takes the format from the .png ending. The first failure stops the run with exit
        // code 1, and pictures written before it stay on disk.
        if (!Tile(picture.size, picture.top, picture.bottom, picture.glyph).save(path)) {
            std::fprintf(stderr, "draw_images: cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
