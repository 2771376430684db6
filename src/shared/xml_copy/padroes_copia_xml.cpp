/*
 * Turns one document row into the wildcard patterns of its XML files and into the text of its
 * summary line. PadroesDocumento picks the builder for the row's kind; the builder reads the
 * status, formats the key or the voided range and passes it through Com and Adiciona, so a value
 * that cannot be used drops its patterns without raising an error. Nothing here touches the disk
 * or the database. The constant table behind DadosTipoCopiaXml is shared by the summary functions,
 * which take the title and the status model from it.
 */
#include "shared/xml_copy/padroes_copia_xml.h"

#include <QRegularExpression>

#include "shared/routines/business/access_key_check.h"
#include "shared/xml_copy/status_documento.h"

namespace tavil::shared {

namespace {

bool SoDigitos(const QString &texto)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    return digitos.match(texto).hasMatch();
}

// Zero-padded to `largura`; empty when the value is not digits (it then enters no pattern).
QString Zeros(const QString &valor, int largura)
{
    // Pads but does not cut: with a width of 3, " 7 " gives "007" and "1234" stays "1234".
    const QString v = valor.trimmed();
    return SoDigitos(v) ? v.rightJustified(largura, QLatin1Char('0')) : QString();
}

// The comparison is exact, so callers trim the status first.
bool Em(const QString &status, std::initializer_list<const char *> codigos)
{
    for (const char *c : codigos)
        if (status == QLatin1String(c))
            return true;
    return false;
}

// Each of `modelos` with "%1" replaced by `valor`; nothing when the value is empty.
QStringList Com(const QString &valor, std::initializer_list<const char *> modelos)
{
    QStringList padroes;
    if (valor.isEmpty())
        return padroes;
    for (const char *m : modelos)
        padroes << QString::fromLatin1(m).arg(valor);
    return padroes;
}

// An empty list is dropped, so a group in the result has at least one pattern. With `primeiro` the
// order of the list is a preference: the first place that has the file wins.
void Adiciona(QList<TGrupoPadroes> &grupos, const QStringList &padroes, bool primeiro = false)
{
    if (!padroes.isEmpty())
        grupos << TGrupoPadroes{primeiro, padroes};
}

// The voided range's part of a voiding file's name: model, series (3 digits), first and last number (9
// digits each), as the voiding identifier ends.
QString FaixaInutilizada(const char *modelo, const TDocumentoCopiaXml &d)
{
    // The one number stands as both ends of the range: model "55", series "1" and number "123"
    // give "55001000000123000000123". A missing series or number empties the whole text, because a
    // shorter one behind the patterns' leading "*" could match files of other documents.
    const QString s3 = Zeros(d.serie, 3);
    const QString n9 = Zeros(d.numero, 9);
    if (s3.isEmpty() || n9.isEmpty())
        return QString();
    return QString::fromLatin1(modelo) + s3 + n9 + n9;
}

QList<TGrupoPadroes> PadroesNFe(const TDocumentoCopiaXml &d)
{
    QList<TGrupoPadroes> g;
    const QString status = d.status.trimmed();
    // The key is required even for "102", whose voiding patterns are built from series and number.
    if (d.chave.trimmed().isEmpty() || !Em(status, {"100", "101", "151", "102"}))
        return g;
    const QString chave = ChaveNomeArquivo(d.chave);
    // A cancelled document still brings its authorised XML. The same XML may lie in more than one
    // of these places, so only the first pattern that finds it counts.
    if (Em(status, {"100", "101", "151"}))
        Adiciona(g, Com(chave, {"LOG/NFe%1-nfe.xml", "LOG/%1-nfe.xml", "LOG/NFE/%1-nfe.xml"}), true);
    if (Em(status, {"101", "151"}))
        Adiciona(g, Com(chave, {"LOG/*%1-ProcEventoNFe.xml", "LOG/CAN/%1*-ProcEventoNFe.xml",
                                "LOG/CAN/*%1*-ProcEventoNFe.xml",
                                "LOG/Evento/Cancelamento/*%1*-ProcEventoNFe.xml", "LOG/*%1-ped-can.xml",
                                "LOG/CAN/*%1-ped-can.xml", "LOG/Evento/Cancelamento/*%1-ped-eve.xml"}));
    if (status == QLatin1String("102"))
        Adiciona(g, Com(FaixaInutilizada("55", d), {"LOG/*%1-ped-inu.xml", "LOG/INU/*%1-ped-inu.xml"}));
    // Added for each status that got this far. For a cancelled document these patterns can find
    // events already matched above; a run takes a file once, so the overlap adds no second copy.
    Adiciona(g, Com(chave, {"LOG/*%1*-ProcEventoNFe.xml", "LOG/CCe/*%1*-ProcEventoNFe.xml",
                            "LOG/Evento/CCe/*%1*-ProcEventoNFe.xml"}));
    return g;
}

QList<TGrupoPadroes> PadroesNFCe(const TDocumentoCopiaXml &d)
{
    QList<TGrupoPadroes> g;
    const QString status = d.status.trimmed();
    const QString chave = ChaveNomeArquivo(d.chave);
    // There is no status test here: the XML is looked for whatever the status, and in both
    // folders, since the group is not a first-match one.
    Adiciona(g, Com(chave, {"LOGNFCE/%1-nfe.xml", "LOGNFCE/NFCe/%1-nfe.xml"}));
    if (Em(status, {"101", "135", "151", "155"}))
        Adiciona(g, Com(chave, {"LOGNFCE/CAN/*%1-can.xml", "LOGNFCE/CAN/*%1-ped-can.xml",
                                "LOGNFCE/Evento/Cancelamento/*%1*.xml", "LOGNFCE/CAN/*%1*-procEventoNFe.xml",
                                "LOGNFCE/*%1*-procEventoNFe.xml"}));
    if (status == QLatin1String("102")) {
        // the request and answer files the NFC-e layer writes for a voided number: the voiding identifier
        // (state, year, issuer, model 65, series, first and last number) and "-ped-inu", "-inu" or
        // "-procInutNFe"
        Adiciona(g,
                 Com(FaixaInutilizada("65", d), {"LOGNFCE/*%1-inu.xml", "LOGNFCE/INU/*%1-inu.xml",
                                                 "LOGNFCE/*%1-ped-inu.xml", "LOGNFCE/INU/*%1-ped-inu.xml"}));
        // The identifier is used as stored, without ChaveNomeArquivo, since it need not have the
        // 44 digits of a key. Anything but digits becomes an empty value, for which Com returns
        // nothing.
        const QString identificador = d.chave.trimmed();
        Adiciona(g, Com(SoDigitos(identificador) ? identificador : QString(), {"LOGNFCE/INU/*%1*.xml"}));
    }
    return g;
}

QList<TGrupoPadroes> PadroesCFeSat(const TDocumentoCopiaXml &d)
{
    QList<TGrupoPadroes> g;
    if (d.chave.trimmed().isEmpty())
        return g;
    const QString status = d.status.trimmed();
    // A cancelled coupon is looked up by the key of its cancellation, not by its own. Other
    // statuses give no group.
    if (status == QLatin1String("06000"))
        Adiciona(g, Com(ChaveNomeArquivo(d.chave), {"sat/log/emitidos/*%1*.xml"}));
    else if (status == QLatin1String("07000"))
        Adiciona(g, Com(ChaveNomeArquivo(d.chaveCancelamento), {"sat/log/cancelados/*%1*.xml"}));
    return g;
}

QList<TGrupoPadroes> PadroesCTe(const TDocumentoCopiaXml &d)
{
    QList<TGrupoPadroes> g;
    const QString status = d.status.trimmed();
    // Unlike in PadroesNFe, an empty key does not end the search: the voiding pattern can still be
    // built from series and number.
    const QString chave = ChaveNomeArquivo(d.chave);
    if (Em(status, {"100", "101", "151"}))
        Adiciona(g, Com(chave, {"logCTe/CTe%1-cte.xml", "logCTe/%1-cte.xml", "logCTe/CTe/%1-cte.xml"}), true);
    if (Em(status, {"101", "151"}))
        Adiciona(g, Com(chave,
                        {"logCTe/*%1-ProcEventoCTe.xml", "logCTe/Evento/Cancelamento/*%1*-ProcEventoCTe.xml",
                         "logCTe/*%1-ped-can.xml", "logCTe/Evento/Cancelamento/*%1-ped-eve.xml"}));
    if (Em(status, {"100", "101", "151", "102"}))
        Adiciona(g, Com(FaixaInutilizada("57", d), {"logCTe/INU/*%1-ped-inu.xml"}));
    Adiciona(g, Com(chave, {"logCTe/Evento/CCe/*%1*-ProcEventoCTe.xml"}));
    return g;
}

} // namespace

const TDadosTipoCopiaXml &DadosTipoCopiaXml(TTipoCopiaXml tipo)
{
    // Indexed by the enum's value, so the rows must keep the order of TTipoCopiaXml.
    static const TDadosTipoCopiaXml dados[] = {
        {QStringLiteral("NFes"), QStringLiteral("       Relação de Nota Fiscais Eletrônicas       "),
         QStringLiteral("NFE-AMBIENTE"), QStringLiteral("55")},
        {QStringLiteral("NFCes"), QStringLiteral("Relação de Nota Fiscais de Consumidor Eletrônicas"),
         QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("55")},
        {QStringLiteral("CFeSat"), QStringLiteral("  Relação de Cupons Fiscais Eletrônicos - SAT  "),
         QString(), QStringLiteral("59")},
        {QStringLiteral("CTes"), QStringLiteral("* Relação de Conhecimentos de Frete Eletrônicos *"),
         QStringLiteral("CTE_AMBIENTE"), QStringLiteral("55")},
    };
    return dados[static_cast<int>(tipo)];
}

QList<TGrupoPadroes> PadroesDocumento(TTipoCopiaXml tipo, const TDocumentoCopiaXml &documento)
{
    switch (tipo) {
    case TTipoCopiaXml::NFe:
        return PadroesNFe(documento);
    case TTipoCopiaXml::NFCe:
        return PadroesNFCe(documento);
    case TTipoCopiaXml::CFeSat:
        return PadroesCFeSat(documento);
    case TTipoCopiaXml::CTe:
        return PadroesCTe(documento);
    }
    return {};
}

QStringList CabecalhoResumo(TTipoCopiaXml tipo)
{
    const QString asteriscos(49, QLatin1Char('*'));
    const QString colunas =
        tipo == TTipoCopiaXml::CFeSat
            ? QStringLiteral("Número     Status/Descrição              Nome do arquivo")
            : QStringLiteral("Número     Série  Status/Descrição              Nome do arquivo");
    return {asteriscos, DadosTipoCopiaXml(tipo).titulo, asteriscos, colunas};
}

QString LinhaResumo(TTipoCopiaXml tipo, const TDocumentoCopiaXml &documento, const QString &nomeArquivo)
{
    // The widths follow the header line: 9 + 2 characters for the number, 3 + 4 for the series and
    // 30 for the description. The file name therefore starts at character 49, or 42 for CF-e SAT.
    QString linha = documento.numero.trimmed().rightJustified(9, QLatin1Char('0')) + QStringLiteral("  ");
    if (tipo != TTipoCopiaXml::CFeSat)
        linha += documento.serie.trimmed().rightJustified(3, QLatin1Char('0')) + QStringLiteral("    ");
    return linha + DescricaoStatusDocumento(documento.status, DadosTipoCopiaXml(tipo).modelo) + nomeArquivo;
}

} // namespace tavil::shared
