#pragma once

#include <QString>
#include <QStringList>

// The sale screen's colour schemes and the integer rules that stretch its 1024 x 768 design to the
// screen, without widgets.
namespace tavil::pos {

// A colour as the station stores it: $00BBGGRR.
using TCorBGR = quint32;
// Red, green and blue of a stored colour.
int VermelhoBGR(TCorBGR cor);
int VerdeBGR(TCorBGR cor);
int AzulBGR(TCorBGR cor);

struct TEsquemaCores
{
    QString arquivo;            // the picture's file name
    TCorBGR borda = 0;          // CorEsquemaBorda
    TCorBGR texto = 0;          // CorEsquemaTexto
    TCorBGR fundo = 0;          // CorEsquemaFundo
    TCorBGR fundoAlternado = 0; // CorEsquemaFundoAlternado
    int listaIcones = 0;        // 0 blue, 1 red, 2 green, 3 yellow, 4 pink, 5 grey
};

inline const QString EsquemaCinza = QStringLiteral("EsquemaNFCeCinza.bmp");
inline const QString EsquemaAzul = QStringLiteral("EsquemaNFCeAzul.bmp");

// The scheme of a picture name; any other name is the blue scheme.
TEsquemaCores EsquemaDoArquivo(const QString &arquivo);
// The six scheme pictures in the table's order.
QStringList ArquivosEsquema();

// The program-wide colours the sale screen and every point-of-sale dialog use.
inline TCorBGR CorEsquemaBorda = 0x9C7B00;
inline TCorBGR CorEsquemaTexto = 0x735A00;
inline TCorBGR CorEsquemaFundo = 0xF4F1EA;
inline TCorBGR CorEsquemaFundoAlternado = 0xFBF9F7;

// The scheme picture chosen at start-up: the stored `ESQUEMA` when its file is in the folder, else the
// first of blue, red, green, yellow and pink present; empty when none is.
QString NFCE_VerificaEsquemaEntrada(const QString &pastaPrograma, const QString &esquemaGravado);

// What NFCE_AtribuiEsquema loads: a custom picture that exists turns the scheme grey; grey without one
// shows the blue picture.
struct TEsquemaAplicado
{
    QString esquema; // the scheme used (and stored in ESQUEMA)
    QString fundo;   // the background picture's path
};
TEsquemaAplicado ResolveEsquema(const QString &pastaPrograma, const QString &esquema,
                                const QString &caminhoPersonalizado);

// value × screen size div design size.
int Escala(int valor, int tela, int projeto);
// Nearest integer, halves to the even one.
int Arredonda(double valor);
// The font size of a label of the form or of the heading panel on that screen: scaled by the height and,
// on a screen wider than 1.34 : 1, the heading caption and the footer captions grow by the ratio / 1.34.
int FonteLabelEscalada(int tamanho, const QString &nome, int larguraTela, int alturaTela);

// The message line's font and top for a text length on that screen.
struct TFonteMensagem
{
    int tamanho = 19;
    int topo = 75;
};
TFonteMensagem FonteMensagemPisca(int comprimento, int larguraTela, int alturaTela);

} // namespace tavil::pos
