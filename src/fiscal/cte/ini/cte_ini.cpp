/*
 * Turns a CT-e tree into INI text and back, and holds the strict value readers shared by the
 * section readers. Reading loads the text once, wraps it in a Leitor and passes that through the
 * group readers, which fill the same tree one after another. Writing first checks the access key,
 * then lets the group writers add to one Escritor whose text is returned at the end. Dates, times
 * and strict numbers that cannot be read end in one error form naming section and key.
 */
#include "fiscal/cte/ini/cte_ini.h"

#include <QRegularExpression>

#include "fiscal/cte/cte_configuracoes.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/ini/cte_ini_internal.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/nfe/ini/nfe_ini.h"
#include "platform/core/convert_error.h"

namespace tavil::fiscal::cte {

namespace ini {

namespace {
// The CT-e reader takes its defaults from TConfigCTeIni; the NF-e value reader it builds on needs none.
const TConfigNFeIni kSemConfigNFe;
} // namespace

Leitor::Leitor(const TNFeIniTexto &ini, const TConfigCTeIni &config)
    : config(config), m_ini(ini), m_valores(ini, kSemConfigNFe)
{
}

// A field may go by several key names; the first one present settles it, and an empty list gives
// false.
bool Leitor::tem(const QString &secao, Chaves chaves) const
{
    for (const char *chave : chaves) {
        if (m_ini.ChaveExiste(secao, QLatin1String(chave)))
            return true;
    }
    return false;
}

void Leitor::invalido(const char *oQue, const QString &secao, Chaves chaves, const QString &valor) const
{
    // The ending follows the gender of the noun: "Número" gives "inválido", while "Data" and
    // "Hora" give "inválida". The first name of the list is reported even if the value stood under
    // another, so the list must not be empty. All values go into a single arg call, so a "%1"
    // inside the user's value is not replaced.
    throw platform::EConvertError(QStringLiteral("%1 inválid%2 na seção [%3], chave %4: \"%5\"")
                                      .arg(QString::fromUtf8(oQue),
                                           QLatin1String(qstrcmp(oQue, "Número") ? "a" : "o"), secao,
                                           QLatin1String(*chaves.begin()), valor));
}

int Leitor::inteiroEstrito(const QString &secao, Chaves chaves) const
{
    const QString valor = str(secao, chaves);
    try {
        return IniInteiroEstrito(valor);
    } catch (const platform::EConvertError &) {
        // Raises the error again with section and key, which the conversion itself does not know;
        // invalido throws, so no return is needed after it.
        invalido("Número", secao, chaves, valor);
    }
}

TDateTime Leitor::data(const QString &secao, Chaves chaves) const
{
    const QString valor = str(secao, chaves, QStringLiteral("0"));
    TDateTime resultado;
    if (!IniDataCTe(valor, resultado))
        invalido("Data", secao, chaves, valor);
    return resultado;
}

TDateTime Leitor::hora(const QString &secao, Chaves chaves) const
{
    const QString valor = str(secao, chaves, QStringLiteral("0")).trimmed();
    // An absent key reads as "0" and, like an empty one, means no time rather than an error.
    if (valor.isEmpty() || valor == QLatin1String("0"))
        return TDateTime();
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = forma.match(valor);
    const QTime h(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The match has to be tested as well: a failed match has empty captures, which convert to 0
    // and would pass as a valid 00:00:00. Absent seconds use the same rule, so "7:05" reads as
    // 07:05:00.
    if (!m.hasMatch() || !h.isValid())
        invalido("Hora", secao, chaves, valor);
    return TDateTime::fromTime(h);
}

void verificaTamanho(int itens, const char *grupo, int largura)
{
    const int maximo = IniContadorMaximo(largura);
    if (itens > maximo)
        throw EFscCTeException(QStringLiteral("O grupo %1 tem %2 itens; o texto INI numera no máximo %3.")
                                   .arg(QLatin1String(grupo))
                                   .arg(itens)
                                   .arg(maximo));
}

} // namespace ini

bool IniDataCTe(const QString &valor, platform::TDateTime &data)
{
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?)?"
                       "(?:\\.\\d+)?(?:Z|[+-]\\d{2}:\\d{2})?$"));
    const QString texto = valor.trimmed();
    const QRegularExpressionMatch m = iso.match(texto);
    if (m.hasMatch()) {
        // The pattern checks only the shape, so "2024-02-30" gets this far and is refused by the
        // date test. A text without a time gives midnight.
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime h(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!d.isValid() || !h.isValid())
            return false;
        data = platform::TDateTime::fromDateTime(d, h);
        return true;
    }
    try {
        // Other forms go to the general date reader, whose exception becomes false; data keeps its
        // former value in that case.
        data = IniData(texto);
        return true;
    } catch (const platform::EConvertError &) {
        return false;
    }
}

TConfigCTeIni ConfigCTeIni(const TConfiguracoesCTe &configuracoes)
{
    // The values are matched to the fields of TConfigCTeIni by position, so this order must follow
    // the declaration.
    return {configuracoes.GeralCTe.VersaoDF, TipoEmissaoToStr(configuracoes.Dados.Geral.FormaEmissao).toInt(),
            configuracoes.Dados.WebServices.Ambiente, configuracoes.GeralCTe.ModeloDF()};
}

void LerCTeIni(TCTe &cte, const QString &AIniString, const TConfigCTeIni &config)
{
    const TNFeIniTexto texto = CarregarIniArgumento(AIniString);
    const ini::Leitor leitor(texto, config);
    ini::lerCabecalho(leitor, cte);
    ini::lerDocumentos(leitor, cte);
    ini::lerValores(leitor, cte);
    ini::lerNormal(leitor, cte);
    ini::lerModais(leitor, cte);
    ini::lerFechamento(leitor, cte);
}

QString GerarCTeIni(const TCTe &cte, const TConfigCTeIni &config)
{
    // Checked before anything is written, because the key identifies the document in the text.
    if (!ChaveAcessoValida(cte.infCTe.Id))
        throw EFscCTeException(QStringLiteral("CTe Inconsistente para gerar INI. Chave Inválida."));
    ini::Escritor escritor;
    ini::escreverCabecalho(escritor, cte, config);
    ini::escreverNormal(escritor, cte, config);
    ini::escreverFechamento(escritor, cte, config);
    return escritor.ini.Texto();
}

} // namespace tavil::fiscal::cte
