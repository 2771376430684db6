/*
 * Draws a colour scheme's pictures from its colours, so no image files are needed for the
 * backgrounds. CorDoEsquema turns the scheme's colours into Qt's for both kinds of picture;
 * GravaFundosEsquema saves what FundoEsquema draws, and IconeRodape draws one footer icon per
 * call.
 */
#include "pos/sale/ui/scheme_pictures.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

#include "shared/routines/ui/form_images.h"

namespace tavil::pos {

QColor CorDoEsquema(TCorBGR cor)
{
    return QColor(VermelhoBGR(cor), VerdeBGR(cor), AzulBGR(cor));
}

QImage FundoEsquema(const TEsquemaCores &cores, QSize tamanho)
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    QPainter p(&imagem);
    QLinearGradient gradiente(0, 0, 0, tamanho.height());
    gradiente.setColorAt(0, CorDoEsquema(cores.texto));
    gradiente.setColorAt(1, CorDoEsquema(cores.borda));
    p.fillRect(imagem.rect(), gradiente);
    return imagem;
}

bool GravaFundosEsquema(const QString &pasta)
{
    bool ok = QDir().mkpath(pasta);
    // save stands before && ok, so a failed picture does not stop the following ones from being
    // written. The format is given as BMP and does not depend on the file name.
    for (const QString &nome : ArquivosEsquema())
        ok = FundoEsquema(EsquemaDoArquivo(nome)).save(QDir(pasta).filePath(nome), "BMP") && ok;
    return ok;
}

QPixmap IconeRodape(const TEsquemaCores &cores, int indice)
{
    struct Icone
    {
        const char *tema;
        const char *tecla;
    };
    static const Icone icones[] = {{"document-open-recent", "F7"}, {"accessories-calculator", "F9"},
                                   {"preferences-system", "F10"},  {"system-log-out", "ESC"},
                                   {"emblem-money", "F11"},        {"system-search", "SPC"},
                                   {"document-print", "Fiscal"},   {"avatar-default", ""}};
    QPixmap imagem(72, 83);
    imagem.fill(Qt::transparent);
    // An index outside the table's 0 to 7 gives a transparent picture of the usual size.
    if (indice < 0 || indice > 7)
        return imagem;
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(CorDoEsquema(cores.borda));
    // The margins are even: 4 + 64 + 4 = 72 across and 4 + 75 + 4 = 83 down.
    p.drawRoundedRect(QRectF(4, 4, 64, 75), 8, 8);
    const QIcon tema = shared::TFormImagens::IconeTema(QString::fromLatin1(icones[indice].tema));
    // A theme without this icon leaves just the plate and the key's text.
    if (!tema.isNull())
        p.drawPixmap(16, 10, tema.pixmap(40, 40));
    p.setPen(Qt::white);
    QFont fonte = p.font();
    fonte.setPixelSize(14);
    fonte.setBold(true);
    p.setFont(fonte);
    p.drawText(QRect(4, 54, 64, 22), Qt::AlignCenter, QString::fromLatin1(icones[indice].tecla));
    return imagem;
}

} // namespace tavil::pos
