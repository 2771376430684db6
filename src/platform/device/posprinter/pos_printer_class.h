#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QIODevice>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "platform/device/posprinter/pos_types.h"

namespace tavil::platform::posprinter {

class TFscPosPrinter;

// The fixed command strings of a model; an empty one produces no bytes.
struct TFscPosComandos
{
    TFscPosComandos() { Clear(); }
    void Clear();

    QByteArray Beep, AlinhadoCentro, AlinhadoDireita, AlinhadoEsquerda, CorteParcial, DesligaAlturaDupla,
        DesligaInvertido, DesligaModoPagina, EspacoEntreLinhasPadrao, ImprimePagina, LigaAlturaDupla,
        LigaInvertido, FonteNormal, LigaCondensado, CorteTotal, EspacoEntreLinhas, LigaExpandido,
        DesligaCondensado, DesligaExpandido, DesligaItalico, DesligaNegrito, DesligaSublinhado, FonteA,
        FonteB, LigaItalico, LigaModoPagina, LigaNegrito, LigaSublinhado, PuloDeLinha, PuloDePagina, Zera;
};

struct TFscPosRazaoColunaFonte
{
    double Condensada = 0.75;
    double Expandida = 2.0;
};

// A printer model: its command strings, the tags it cannot do and the commands whose bytes it builds. The
// base class is the plain text model (no command at all).
class TFscPosPrinterClass
{
public:
    explicit TFscPosPrinterClass(TFscPosPrinter *owner);
    virtual ~TFscPosPrinterClass();

    TFscPosComandos Cmd;
    TFscPosRazaoColunaFonte RazaoColunaFonte;
    QByteArrayList TagsNaoSuportadas; // lower case, with their "<" ">"
    QStringList Info;                 // name=value lines of the last identification read
    QString ModeloStr = QStringLiteral("Texto");
    TFscPosPrinter *PosPrinter;

    virtual void AntesDecodificar(QByteArray &texto);
    virtual void AdicionarBlocoResposta(const QByteArray &conteudoBloco);
    virtual void DepoisDecodificar(QByteArray &texto);
    virtual bool TraduzirTag(const QByteArray &tag, QByteArray &tagTraduzida);
    virtual bool TraduzirTagBloco(const QByteArray &tag, const QByteArray &conteudoBloco,
                                  QByteArray &blocoTraduzido);
    virtual QByteArray ComandoCodBarras(const QByteArray &tag, const QByteArray &codigo);
    virtual QByteArray ComandoQrCode(const QByteArray &codigo);
    virtual QByteArray ComandoEspacoEntreLinhas(std::uint8_t espacos);
    virtual QByteArray ComandoPaginaCodigo(TFscPosPaginaCodigo pagina);
    virtual QByteArray ComandoGaveta(int numGaveta);
    virtual QByteArray ComandoInicializa();
    virtual QByteArray ComandoPuloLinhas(int nLinhas);
    virtual QByteArray ComandoFonte(TFscPosTipoFonte tipoFonte, bool ligar);
    virtual QByteArray ComandoConfiguraModoPagina();
    virtual QByteArray ComandoPosicionaModoPagina(QPoint ponto);
    virtual QByteArray ComandoCarregaCheque(bool lerCMC7, int segundosEspera);
    virtual QByteArray ComandoEjetarCheque();
    virtual void Configurar();
    virtual void LerStatus(TFscPosPrinterStatus &status);
    virtual QString LerInfo();
    virtual QByteArray ComandoLerCMC7(int segundosEspera);
    virtual QByteArray LeituraCheque();
    virtual QByteArray ComandoImprimirImagemRasterStr(const QByteArray &raster, int width, int height);
    virtual QByteArray ComandoLogo();
    virtual QByteArray ComandoGravarLogoRasterStr(const QByteArray &raster, int width, int height);
    virtual QByteArray ComandoApagarLogo();

    // Image helpers: convert, then call the model's image or logo command.
    void ArquivoImagemToRasterStr(const QString &arquivo, int &width, QByteArray &raster, int &height);
    QByteArray ComandoImprimirImagemArquivo(const QString &arquivo);
    QByteArray ComandoImprimirImagemStream(QIODevice &stream);
    QByteArray ComandoGravarLogoArquivo(const QString &arquivo);
    QByteArray ComandoGravarLogoStream(QIODevice &stream);

    // Stores the trimmed value under the name (nothing when empty; one leading ":" or "_" removed).
    void AdicionarInfo(const QString &nome, const QString &valor);
    void AdicionarInfoLogica(const QString &nome, bool valor);
    QString InfoValue(const QString &nome) const;

protected:
    QByteArray ComandoFonteBase(TFscPosTipoFonte tipoFonte, bool ligar) const;
};

// Two bytes, low first.
QByteArray LE16(int value);
// Bytes from hexadecimal text ("1B 40").
QByteArray Hex(const char *text);

} // namespace tavil::platform::posprinter
