// Images and logos of the receipt-printer component.
#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include "platform/device/posprinter/fsc_image.h"
#include "platform/device/posprinter/pos_printer.h"

namespace tavil::platform::posprinter {

namespace {

// Accepts only the plain alphabet, with no line breaks inside, and a length that is a multiple of
// 4.
bool ehBase64(const QByteArray &t)
{
    if (t.isEmpty() || t.size() % 4 != 0)
        return false;
    qsizetype fim = t.size();
    int iguais = 0;
    // At most two padding signs are stripped. "QQ==" leaves "QQ" and passes; in "A===" the third
    // one remains and the loop below rejects it.
    while (fim > 0 && t[fim - 1] == '=' && iguais < 2) {
        --fim;
        ++iguais;
    }
    for (qsizetype i = 0; i < fim; ++i) {
        const char c = t[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
              c == '/'))
            return false;
    }
    return true;
}

} // namespace

// Takes the content as rows of 0 and 1, as base64 or as a file name, in that order. The order
// matters: twelve digits of 0 and 1 would also pass the base64 test. Content that yields no image
// gives no bytes.
QByteArray TFscPosPrinter::ComandoImagemBloco(const QByteArray &conteudoDado)
{
    const QByteArray conteudo = conteudoDado.trimmed();
    if (conteudo.isEmpty())
        return QByteArray();
    // The first ten characters must all be 0 or 1, so a first row shorter than ten columns fails:
    // its line break is among them.
    bool ascii = conteudo.size() >= 10;
    for (int i = 0; ascii && i < 10; ++i)
        ascii = conteudo[i] == '0' || conteudo[i] == '1';
    if (ascii) {
        QStringList linhas;
        for (const QByteArray &l : conteudo.split('\n')) {
            // Trimming removes carriage returns and indentation, and blank rows are left out of
            // the image height.
            const QByteArray t = l.trimmed();
            if (!t.isEmpty())
                linhas << QString::fromLatin1(t);
        }
        int w = 0, h = 0;
        QByteArray raster;
        AscIIToRasterStr(linhas, w, h, raster);
        if (raster.isEmpty() || w == 0 || h == 0)
            return QByteArray();
        return m_model->ComandoImprimirImagemRasterStr(raster, w, h);
    }
    if (ehBase64(conteudo)) {
        QByteArray bmp = QByteArray::fromBase64(conteudo);
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::ReadOnly);
        try {
            return m_model->ComandoImprimirImagemStream(buffer);
        } catch (const EFscImage &e) {
            // An image that cannot be converted is logged and contributes no bytes, so the rest of
            // the text can still be printed.
            GravarLog(QStringLiteral("<bmp>: ") + e.message());
            return QByteArray();
        }
    }
    // A file name: only ever decoded as an image.
    const QString nome = QString::fromLocal8Bit(conteudo);
    // A trial decode keeps a file that isn't an image from reaching the model. The decoded probe
    // is discarded; the model gets the name, not the pixels.
    QImage probe;
    if (!QFileInfo(nome).isFile() || !probe.load(nome)) {
        GravarLog(QStringLiteral("<bmp>: ") + nome + QStringLiteral(" não é uma imagem"));
        return QByteArray();
    }
    return m_model->ComandoImprimirImagemArquivo(nome);
}

// Nothing is caught here, so an EFscImage from the conversion goes on to the caller, unlike in
// ComandoImagemBloco.
void TFscPosPrinter::ImprimirImagemStream(QIODevice &bmpStream)
{
    GravarLog(QStringLiteral("ImprimirImagemStream( %1 bytes )").arg(bmpStream.size()));
    ImprimirCmd(m_model->ComandoImprimirImagemStream(bmpStream));
}

// Tests the trimmed name, then leaves the verdict on the content to BMPMonoStreamValido. A missing
// or unreadable file gives false, not an exception.
bool TFscPosPrinter::ValidaLogoBmp(const QString &pathLogo) const
{
    const QString nome = pathLogo.trimmed();
    if (nome.isEmpty() || !QFileInfo::exists(nome))
        return false;
    QFile file(nome);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return BMPMonoStreamValido(file, true);
}

// An invalid file is logged and nothing is printed; the caller gets no exception for it.
void TFscPosPrinter::ImprimirImagemArquivo(const QString &arquivoBmp)
{
    if (!ValidaLogoBmp(arquivoBmp)) {
        GravarLog(QStringLiteral("ImprimirImagemArquivo( ") + arquivoBmp + QStringLiteral(" ) é inválido"));
        return;
    }
    GravarLog(QStringLiteral("ImprimirImagemArquivo( ") + arquivoBmp + QStringLiteral(" )"));
    // Trimmed again so that the file opened is the one ValidaLogoBmp examined.
    QFile file(arquivoBmp.trimmed());
    file.open(QIODevice::ReadOnly);
    ImprimirCmd(m_model->ComandoImprimirImagemStream(file));
}

void TFscPosPrinter::ImprimirImagemRasterStr(const QByteArray &raster, int width, int height)
{
    GravarLog(QStringLiteral("ImprimirImagemRasterStr( %1 bytes, %2, %3 )")
                  .arg(raster.size())
                  .arg(width)
                  .arg(height));
    ImprimirCmd(m_model->ComandoImprimirImagemRasterStr(raster, width, height));
}

// A negative argument keeps the value already in ConfigLogo, while 0 is stored like any other.
// ComandoLogo takes no arguments, so the settings must be stored before it is called, and they
// remain for later calls.
void TFscPosPrinter::ImprimirLogo(int kc1, int kc2, int fatorX, int fatorY)
{
    GravarLog(QStringLiteral("ImprimirLogo( %1, %2, %3, %4 )").arg(kc1).arg(kc2).arg(fatorX).arg(fatorY));
    atribuirKeyCodes(kc1, kc2);
    if (fatorX >= 0)
        ConfigLogo.FatorX = std::uint8_t(fatorX);
    if (fatorY >= 0)
        ConfigLogo.FatorY = std::uint8_t(fatorY);
    ImprimirCmd(m_model->ComandoLogo());
}

// Shared by printing, storing and erasing a logo. Values are narrowed to 8 bits, so 300 would be
// stored as 44.
void TFscPosPrinter::atribuirKeyCodes(int kc1, int kc2)
{
    if (kc1 >= 0)
        ConfigLogo.KeyCode1 = std::uint8_t(kc1);
    if (kc2 >= 0)
        ConfigLogo.KeyCode2 = std::uint8_t(kc2);
}

void TFscPosPrinter::GravarLogoStream(QIODevice &bmpStream, int kc1, int kc2)
{
    GravarLog(QStringLiteral("GravarLogoStream( %1 bytes, %2, %3 )").arg(bmpStream.size()).arg(kc1).arg(kc2));
    // The key codes go in first because the command receives only the image.
    atribuirKeyCodes(kc1, kc2);
    ImprimirCmd(m_model->ComandoGravarLogoStream(bmpStream));
}

void TFscPosPrinter::GravarLogoArquivo(const QString &arquivoBmp, int kc1, int kc2)
{
    GravarLog(QStringLiteral("GravarLogoArquivo( %1, %2, %3 )").arg(arquivoBmp).arg(kc1).arg(kc2));
    atribuirKeyCodes(kc1, kc2);
    // Hands the name over as given, without the ValidaLogoBmp test that ImprimirImagemArquivo
    // makes.
    ImprimirCmd(m_model->ComandoGravarLogoArquivo(arquivoBmp));
}

// With both codes negative, the command is built with the key codes left by the previous logo call
// or configuration.
void TFscPosPrinter::ApagarLogo(int kc1, int kc2)
{
    GravarLog(QStringLiteral("ApagarLogo( %1, %2 )").arg(kc1).arg(kc2));
    atribuirKeyCodes(kc1, kc2);
    ImprimirCmd(m_model->ComandoApagarLogo());
}

} // namespace tavil::platform::posprinter
