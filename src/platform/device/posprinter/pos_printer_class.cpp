#include "platform/device/posprinter/pos_printer_class.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "platform/device/posprinter/fsc_image.h"
#include "platform/device/posprinter/pos_printer.h"

namespace tavil::platform::posprinter {

void TFscPosComandos::Clear()
{
    for (QByteArray *c : {&Beep,
                          &AlinhadoCentro,
                          &AlinhadoDireita,
                          &AlinhadoEsquerda,
                          &CorteParcial,
                          &DesligaAlturaDupla,
                          &DesligaInvertido,
                          &DesligaModoPagina,
                          &EspacoEntreLinhasPadrao,
                          &ImprimePagina,
                          &LigaAlturaDupla,
                          &LigaInvertido,
                          &FonteNormal,
                          &LigaCondensado,
                          &CorteTotal,
                          &EspacoEntreLinhas,
                          &LigaExpandido,
                          &DesligaCondensado,
                          &DesligaExpandido,
                          &DesligaItalico,
                          &DesligaNegrito,
                          &DesligaSublinhado,
                          &FonteA,
                          &FonteB,
                          &LigaItalico,
                          &LigaModoPagina,
                          &LigaNegrito,
                          &LigaSublinhado,
                          &PuloDeLinha,
                          &PuloDePagina,
                          &Zera})
        c->clear();
    PuloDeLinha = QByteArray("\x0A", 1);
    PuloDePagina = QByteArray("\x0C", 1);
}

QByteArray LE16(int value)
{
    QByteArray b(2, '\0');
    b[0] = char(value & 0xFF);
    b[1] = char((value >> 8) & 0xFF);
    return b;
}

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

TFscPosPrinterClass::TFscPosPrinterClass(TFscPosPrinter *owner) : PosPrinter(owner) {}

TFscPosPrinterClass::~TFscPosPrinterClass() = default;

void TFscPosPrinterClass::AntesDecodificar(QByteArray &) {}
void TFscPosPrinterClass::AdicionarBlocoResposta(const QByteArray &) {}
void TFscPosPrinterClass::DepoisDecodificar(QByteArray &) {}
bool TFscPosPrinterClass::TraduzirTag(const QByteArray &, QByteArray &)
{
    return false;
}
bool TFscPosPrinterClass::TraduzirTagBloco(const QByteArray &, const QByteArray &, QByteArray &)
{
    return false;
}
QByteArray TFscPosPrinterClass::ComandoCodBarras(const QByteArray &, const QByteArray &codigo)
{
    return codigo;
}
QByteArray TFscPosPrinterClass::ComandoQrCode(const QByteArray &codigo)
{
    return codigo;
}

QByteArray TFscPosPrinterClass::ComandoEspacoEntreLinhas(std::uint8_t espacos)
{
    if (espacos == 0)
        return Cmd.EspacoEntreLinhasPadrao;
    if (Cmd.EspacoEntreLinhas.isEmpty())
        return QByteArray();
    return Cmd.EspacoEntreLinhas + char(espacos);
}

QByteArray TFscPosPrinterClass::ComandoPaginaCodigo(TFscPosPaginaCodigo)
{
    return QByteArray();
}
QByteArray TFscPosPrinterClass::ComandoGaveta(int)
{
    return QByteArray();
}

QByteArray TFscPosPrinterClass::ComandoInicializa()
{
    return ComandoEspacoEntreLinhas(PosPrinter->EspacoEntreLinhas) +
           ComandoPaginaCodigo(PosPrinter->PaginaDeCodigo);
}

QByteArray TFscPosPrinterClass::ComandoPuloLinhas(int nLinhas)
{
    QByteArray out;
    for (int i = 0; i < nLinhas; ++i)
        out += ' ' + Cmd.PuloDeLinha;
    return out;
}

QByteArray TFscPosPrinterClass::ComandoFonteBase(TFscPosTipoFonte tipoFonte, bool ligar) const
{
    switch (tipoFonte) {
    case TFscPosTipoFonte::ftCondensado:
        return ligar ? Cmd.LigaCondensado : Cmd.DesligaCondensado;
    case TFscPosTipoFonte::ftExpandido:
        return ligar ? Cmd.LigaExpandido : Cmd.DesligaExpandido;
    case TFscPosTipoFonte::ftNegrito:
        return ligar ? Cmd.LigaNegrito : Cmd.DesligaNegrito;
    case TFscPosTipoFonte::ftSublinhado:
        return ligar ? Cmd.LigaSublinhado : Cmd.DesligaSublinhado;
    case TFscPosTipoFonte::ftInvertido:
        return ligar ? Cmd.LigaInvertido : Cmd.DesligaInvertido;
    case TFscPosTipoFonte::ftItalico:
        return ligar ? Cmd.LigaItalico : Cmd.DesligaItalico;
    case TFscPosTipoFonte::ftFonteB:
        return ligar ? Cmd.FonteB : Cmd.FonteA;
    case TFscPosTipoFonte::ftAlturaDupla:
        return ligar ? Cmd.LigaAlturaDupla : Cmd.DesligaAlturaDupla;
    case TFscPosTipoFonte::ftNormal:
        break;
    }
    return QByteArray();
}

QByteArray TFscPosPrinterClass::ComandoFonte(TFscPosTipoFonte tipoFonte, bool ligar)
{
    return ComandoFonteBase(tipoFonte, ligar);
}

QByteArray TFscPosPrinterClass::ComandoConfiguraModoPagina()
{
    return QByteArray();
}
QByteArray TFscPosPrinterClass::ComandoPosicionaModoPagina(QPoint)
{
    return QByteArray();
}
QByteArray TFscPosPrinterClass::ComandoCarregaCheque(bool, int)
{
    return QByteArray();
}
QByteArray TFscPosPrinterClass::ComandoEjetarCheque()
{
    return QByteArray();
}
void TFscPosPrinterClass::Configurar() {}
void TFscPosPrinterClass::LerStatus(TFscPosPrinterStatus &) {}
QString TFscPosPrinterClass::LerInfo()
{
    return QString();
}
QByteArray TFscPosPrinterClass::ComandoLerCMC7(int)
{
    return QByteArray();
}
QByteArray TFscPosPrinterClass::LeituraCheque()
{
    return QByteArray();
}
QByteArray TFscPosPrinterClass::ComandoImprimirImagemRasterStr(const QByteArray &, int, int)
{
    return QByteArray();
}
QByteArray TFscPosPrinterClass::ComandoLogo()
{
    return QByteArray();
}
QByteArray TFscPosPrinterClass::ComandoGravarLogoRasterStr(const QByteArray &, int, int)
{
    return QByteArray();
}
QByteArray TFscPosPrinterClass::ComandoApagarLogo()
{
    return QByteArray();
}

void TFscPosPrinterClass::ArquivoImagemToRasterStr(const QString &arquivo, int &width, QByteArray &raster,
                                                   int &height)
{
    width = height = 0;
    raster.clear();
    const QString nome = arquivo.trimmed();
    if (nome.isEmpty())
        return;
    if (!QFileInfo::exists(nome))
        throw EPosPrinterException(QStringLiteral("Arquivo: %1 não encontrado").arg(nome));
    QImage image;
    if (!image.load(nome))
        throw EFscImage(QStringLiteral("Arquivo: %1 não é uma imagem").arg(nome));
    BitmapToRasterStr(image, true, 127, width, raster, height);
}

QByteArray TFscPosPrinterClass::ComandoImprimirImagemArquivo(const QString &arquivo)
{
    int w = 0, h = 0;
    QByteArray r;
    ArquivoImagemToRasterStr(arquivo, w, r, h);
    return ComandoImprimirImagemRasterStr(r, w, h);
}

QByteArray TFscPosPrinterClass::ComandoImprimirImagemStream(QIODevice &stream)
{
    int w = 0, h = 0;
    QByteArray r;
    BMPMonoStreamToRasterStr(stream, true, w, r, h);
    return ComandoImprimirImagemRasterStr(r, w, h);
}

QByteArray TFscPosPrinterClass::ComandoGravarLogoArquivo(const QString &arquivo)
{
    int w = 0, h = 0;
    QByteArray r;
    ArquivoImagemToRasterStr(arquivo, w, r, h);
    return ComandoGravarLogoRasterStr(r, w, h);
}

QByteArray TFscPosPrinterClass::ComandoGravarLogoStream(QIODevice &stream)
{
    int w = 0, h = 0;
    QByteArray r;
    BMPMonoStreamToRasterStr(stream, true, w, r, h);
    return ComandoGravarLogoRasterStr(r, w, h);
}

void TFscPosPrinterClass::AdicionarInfo(const QString &nome, const QString &valor)
{
    QString v = valor.trimmed();
    if (v.isEmpty())
        return;
    if (v.startsWith(QLatin1Char(':')) || v.startsWith(QLatin1Char('_')))
        v.remove(0, 1);
    const QString prefix = nome + QLatin1Char('=');
    for (QString &line : Info)
        if (line.startsWith(prefix)) {
            line = prefix + v;
            return;
        }
    Info << prefix + v;
}

void TFscPosPrinterClass::AdicionarInfoLogica(const QString &nome, bool valor)
{
    AdicionarInfo(nome, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

QString TFscPosPrinterClass::InfoValue(const QString &nome) const
{
    const QString prefix = nome + QLatin1Char('=');
    for (const QString &line : Info)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QString();
}

} // namespace tavil::platform::posprinter
