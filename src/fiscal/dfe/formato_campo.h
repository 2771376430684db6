#pragma once

#include <QString>
#include <QVariant>

#include "fiscal/enums/layer_enums.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// Money and date-time values travel in field variants as themselves.
Q_DECLARE_METATYPE(tavil::platform::Currency)
Q_DECLARE_METATYPE(tavil::platform::TDateTime)

// Formatting of one field value for the fiscal XML writers: the text of each field kind, the empty
// test, the size limits, the alert texts and the conversion of free text into XML content.
namespace tavil::fiscal {

inline const QString kAlertaNenhumValor = QStringLiteral("Nenhum valor informado");
inline const QString kAlertaTamanhoMenor = QStringLiteral("Tamanho menor que o mínimo permitido");
inline const QString kAlertaTamanhoMaior = QStringLiteral("Tamanho maior que o máximo permitido");
inline const QString kAlertaConteudoInvalido = QStringLiteral("Conteúdo inválido");
inline const QString kFormatoAlertaPadrao =
    QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

// The alert template in use: the stored one when it holds at least one of the placeholders %TAGNIVEL%,
// %TAG%, %ID%, %MSG% or %DESCRICAO%, else the default.
inline QString FormatoAlertaEmUso(const QString &formato)
{
    for (const char *marca : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"}) {
        if (formato.contains(QLatin1String(marca)))
            return formato;
    }
    return kFormatoAlertaPadrao;
}

struct OpcoesTexto
{
    bool retirarAcentos = true;
    bool retirarEspacos = true;
    QString quebraLinha; // what a line break becomes (LF keeps it)
    bool escapar = true; // the five special characters become entity references
};

// Accented Latin letters become their plain letters ("ç" becomes "c").
QString RetiraAcentos(const QString &texto);
// The text as the single-byte code page (Windows-1252) holds it: a character it lacks becomes "?".
QString NoCodigoAnsi(const QString &texto);
// "&", "<", ">", double quote and apostrophe as "&amp;", "&lt;", "&gt;", "&quot;" and "&#39;".
QString EscapaXML(const QString &texto);
// Free text into field content: accents, code page, escaping, blank runs, line breaks, trimming.
QString ConverteTextoXML(const QString &texto, const OpcoesTexto &opcoes);

// A field value given as a date-time: QDateTime, QDate, QTime, TDateTime, a number of days, or a text
// "dd/mm/yyyy[ hh:mm[:ss]]" or "yyyy-mm-dd[Thh:mm:ss]". Null gives 0 (30/12/1899). Anything else
// throws EConversaoErro.
platform::TDateTime ValorParaDataHora(const QVariant &valor);

// A decimal value rounded half away from zero to `casas` places; `ok` false when the value is not a
// number. Currency values are taken exactly.
QString FormataDecimal(const QVariant &valor, int casas, QChar separador, bool suprimirDecimais,
                       bool *zero = nullptr, bool *ok = nullptr);

// Room for what EscreveMoeda and EscreveDouble write.
inline constexpr qsizetype kTamanhoDecimalAscii = 448;
// FormataDecimal's text of a money value or of a double, with an ASCII separator, written at `saida`: its
// length, or -1 when FormataDecimal gives that value its general form (nothing is then to be read there).
qsizetype EscreveMoeda(platform::Currency valor, int casas, char separador, bool suprimirDecimais, bool *zero,
                       char *saida);
qsizetype EscreveDouble(double valor, int casas, char separador, bool suprimirDecimais, bool *zero,
                        char *saida);

// The room EscreveTextoXML may take for a text of `n` characters.
constexpr qsizetype TamanhoTextoXML(qsizetype n)
{
    return 6 * n;
}
// ConverteTextoXML (escaping on) of a text that needs none of its rarer steps, written at `saida`: a text of
// characters from U+0020 to U+00FF that neither starts nor ends with a blank and whose result does not
// either. Where the result ends; nullptr for any other text (what lies at `saida` is then to be ignored).
char16_t *EscreveTextoXML(QStringView texto, bool retirarAcentos, bool retirarEspacos, char16_t *saida);

// Decimals of a decimal field kind; -1 for any other kind (tcDe7 included, which has no format).
int CasasDecimais(TfscTipoCampo tipo);

struct CampoFormatado
{
    QString conteudo;
    bool vazio = false;
    int min = 0; // the limits after the decimal adjustment
    int max = 0;
    bool espInvalido = false; // tcEsp content empty or not made of digits
};

struct OpcoesFormato
{
    QChar decimalChar = QLatin1Char('.');
    bool suprimirDecimais = false;
};

// Content and empty flag of a field by its kind (the table of the tag writer).
CampoFormatado FormataCampo(TfscTipoCampo tipo, const QVariant &valor, int min, int max, int ocorrencias,
                            const OpcoesFormato &opcoes);

// The decimal branch of FormataCampo, for any number of places.
CampoFormatado FormataCampoDecimal(const QVariant &valor, int casas, int min, int max, int ocorrencias,
                                   const OpcoesFormato &opcoes);

// The CNPJ-or-CPF choice of the writers: only the digits count; up to 11 digits a CPF (padded to 11
// with PreencheZeros), else a CNPJ (padded or cut to 14 with PreencheZeros when mandatory or given).
struct CampoCNPJCPF
{
    bool cpf = false;
    QString numero;
    bool documentoInvalido = false; // the CPF, or a non-empty CNPJ, fails its check digits
    bool tamanhoInvalido = false;   // final length is none of 0, 11 and 14
};
CampoCNPJCPF PreparaCNPJCPF(const QString &CNPJCPF, bool obrigatorio, bool PreencheZeros);

// Whether a field of `tamanho` characters raises the size/occurrence alert of AlertaCampo.
bool TemAlertaCampo(qsizetype tamanho, bool vazio, int min, int max, int ocorrencias,
                    bool menorSoAcimaDeUm = false);

// The size/occurrence alert of a field, empty when there is none; `menorSoAcimaDeUm` makes the
// shorter-than-minimum alert need more than one character (DOM writer rule).
QString AlertaCampo(const CampoFormatado &campo, const QVariant &valor, int ocorrencias,
                    bool menorSoAcimaDeUm = false);

// The alert template filled in.
QString FormataAlerta(const QString &formato, const QString &tagNivel, const QString &id, const QString &tag,
                      const QString &descricao, const QString &alerta);

// Variant text as the writers quote it in alerts.
QString ValorComoTexto(const QVariant &valor);

} // namespace tavil::fiscal
