/*
 * Fills the tax fields of a product record from a tax indicator, prepares two texts for the form,
 * and audits tax changes between two states of a record. AplicaIndicadorTributacao changes the
 * record in memory only; storing it is left to the save. AuditaAlteracoesIMendes is called from
 * that save in product_writer.cpp and writes its rows through the save's transaction.
 */
#include "backoffice/registrations/products/product_tax_helpers.h"

#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

inline constexpr int kAuditoriaConsultaTributaria = 11;

// An absent value becomes empty text, so the audit sees a change between "no rate" and a rate of
// zero.
QString TextoMoeda(std::optional<Currency> v)
{
    return v ? v->toPlainString() : QString();
}

} // namespace

QString PerguntaIndicadorTributacao()
{
    return QStringLiteral(
        "Deseja atualizar os dados de tributos com as configurações do Indicador selecionado? "
        "\r\r\nA informação anterior será removida para que a nova seja aplicada.");
}

void AplicaIndicadorTributacao(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                               int idTributacao, bool simplesNacional)
{
    Query q(conexao, QStringLiteral("select * from TB_INDICADOR_TRIBUTACAO where ID_TRIBUTACAO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idTributacao);
    q.open();
    const bool achou = !q.eof();
    // The three readers below test `achou` first, because without a row there is no field to read.
    // A missing indicator therefore acts like one whose fields are empty, zero or null.
    auto texto = [&](const char *campo) {
        return achou ? q.field(QLatin1String(campo)).asString().trimmed() : QString();
    };
    auto valor = [&](const char *campo) {
        return achou ? q.field(QLatin1String(campo)).asCurrency() : Currency(0);
    };
    auto nulo = [&](const char *campo) { return !achou || q.field(QLatin1String(campo)).isNull(); };
    // Copies a field only when it holds text, so an indicator that leaves a code blank does not
    // wipe the one on the record.
    auto seHouver = [&](QString &destino, const char *campo) {
        const QString v = texto(campo);
        if (!v.isEmpty())
            destino = v;
    };
    auto &e = cadastro.estoque;
    auto &i = cadastro.atual();
    i.idTributacao = idTributacao;
    seHouver(e.idCti, "ID_CTI_CONTRIB");
    seHouver(e.idCtiCfe, "ID_CTI_N_CONTRIB");
    seHouver(e.idCtiPart, "ID_CTI_PARTILHA");
    seHouver(e.idCtiFcp, "ID_CTI_FCP");
    seHouver(i.cst, "CST_NFE");
    seHouver(i.cstCfe, "CST_CFE");
    if (simplesNacional) {
        seHouver(i.csosn, "CSOSN_NFE");
        seHouver(i.csosnCfe, "CSOSN_CFE");
    }
    seHouver(i.cstIpi, "CST_IPI");
    // A rate above zero also switches the record from IPI by value to IPI by rate. With zero or no
    // rate both the mode and the old figure stay.
    if (valor("IPI") > Currency(0)) {
        cadastro.ipiPorValor = false;
        i.ipi = valor("IPI");
    }
    seHouver(i.cenq, "CENQ");
    // Zero is a valid EXT_IPI and is taken; null or a negative number keeps the current one. The
    // null test comes first, since it also covers an indicator that was not found.
    if (!nulo("EXT_IPI") && q.field(QStringLiteral("EXT_IPI")).asInteger() >= 0)
        i.extipi = q.field(QStringLiteral("EXT_IPI")).asString();
    e.cofins = valor("COFINS");
    seHouver(e.cstCofins, "CST_COFINS");
    e.pis = valor("PIS");
    seHouver(e.cstPis, "CST_PIS");
    // The code passes through an integer, so the text has no leading zeros. Null clears the field
    // instead of keeping the old code.
    e.natReceita =
        nulo("NAT_RECEITA") ? QString() : QString::number(q.field(QStringLiteral("NAT_RECEITA")).asInteger());
    i.mva = valor("MVA");
    seHouver(i.codBenef, "COD_BENEFICIO_NFE");
    seHouver(i.codBenefCfe, "COD_BENEFICIO_CFE");
    e.aliqInterna = valor("ALIQ_INTERNA");
    seHouver(e.cfop, "CFOP_PDV");
    seHouver(e.cfopNf, "CFOP_NF");
    if (!nulo("ID_MOTIVO_DESO") && q.field(QStringLiteral("ID_MOTIVO_DESO")).asInteger() > 0)
        e.idMotivoDeso = q.field(QStringLiteral("ID_MOTIVO_DESO")).asInteger();
    seHouver(i.indEscala, "IND_ESCALA");
}

QString AvisoTaxaImpressoraFiscal(const QString &idCti)
{
    static const QStringList codigos = {QStringLiteral("T00"), QStringLiteral("T01"), QStringLiteral("T02"),
                                        QStringLiteral("T03"), QStringLiteral("T04"), QStringLiteral("T05"),
                                        QStringLiteral("SFF"), QStringLiteral("SII"), QStringLiteral("SNN")};
    if (!codigos.contains(idCti.trimmed()))
        return QString();
    return QStringLiteral(
        "Para que o sistema faça a tributação de acordo com a posição da alíquota cadastrada na "
        "Impressora Fiscal, \ré necessário que todas as IFs estejam com a mesma configuração de "
        "alíquotas.\rEm caso de dúvidas, consulte o técnico interventor.");
}

std::optional<QString> FormataCnpjFabricante(const QString &texto, QString *erro)
{
    static const QRegularExpression naoDigito(QStringLiteral("\\D"));
    // The digits are checked apart from the typed text, so punctuation does not matter. The blank
    // test looks at the text itself: "abc" has no digits but still goes to the check instead of
    // passing as empty.
    QString digitos = texto;
    digitos.remove(naoDigito);
    if (texto.trimmed().isEmpty())
        return QString();
    if (!shared::ValidaCnpjCpf(digitos)) {
        // `erro` may be null. The refusal itself is told by nullopt, which differs from the empty
        // string returned for a blank field.
        if (erro)
            *erro = QStringLiteral("CNPJ inválido.");
        return std::nullopt;
    }
    return shared::MascaraCnpjCpf(digitos);
}

bool AuditaAlteracoesIMendes(platform::db::Connection &conexao, platform::db::Transaction *transacao,
                             const TCadastroProduto &carregado, const TCadastroProduto &atual,
                             qint16 idFuncionario, const QString &build, bool taxasIguais)
{
    const TItemProduto &novo = atual.atual();
    if (novo.statusImendes != QLatin1String("C"))
        return false;
    // The loaded row is found by identifier and not by position, because rows may have been added
    // or removed since. A row added after the load has nothing to compare with and is not audited.
    const TItemProduto *antigo = nullptr;
    for (const auto &i : carregado.itens)
        if (i.idIdentificador == novo.idIdentificador)
            antigo = &i;
    if (!antigo)
        return false;
    const auto &ea = carregado.estoque;
    const auto &en = atual.estoque;
    bool escreveu = false;
    auto audita = [&](const char *campo, const QString &velho, const QString &atualValor) {
        if (velho == atualValor)
            return;
        // The identifier fills %1 first and the other three are filled in one pass, so a percent
        // sign inside a value is not taken for a marker. A CST change on identifier 57 reads "(CI)
        // - 57 - CST 000 -> 060".
        const QString texto = QStringLiteral("(CI) - %1 - %2 %3 -> %4")
                                  .arg(novo.idIdentificador)
                                  .arg(QLatin1String(campo), velho, atualValor);
        // A row that cannot be written does not stop the remaining fields; the result tells
        // whether at least one went in.
        if (shared::GravaAuditoria(conexao, texto, build, kAuditoriaConsultaTributaria, idFuncionario,
                                   transacao))
            escreveu = true;
    };
    audita("COD_NCM", antigo->codNcm, novo.codNcm);
    audita("COD_CEST", antigo->codCest, novo.codCest);
    audita("CST_IPI", antigo->cstIpi, novo.cstIpi);
    if (!atual.ipiPorValor)
        audita("IPI", antigo->ipi.toPlainString(), novo.ipi.toPlainString());
    audita("CST", antigo->cst, novo.cst);
    audita("CST_CFE", antigo->cstCfe, novo.cstCfe);
    // The two CSOSN fields are compared only while the new value is filled, so clearing one leaves
    // no audit row.
    if (!novo.csosn.isEmpty())
        audita("CSOSN", antigo->csosn, novo.csosn);
    if (!novo.csosnCfe.isEmpty())
        audita("CSOSN_CFE", antigo->csosnCfe, novo.csosnCfe);
    audita("MVA", antigo->mva.toPlainString(), novo.mva.toPlainString());
    audita("PIS", TextoMoeda(ea.pis), TextoMoeda(en.pis));
    audita("COFINS", TextoMoeda(ea.cofins), TextoMoeda(en.cofins));
    audita("CST_PIS", ea.cstPis, en.cstPis);
    audita("CST_COFINS", ea.cstCofins, en.cstCofins);
    audita("ID_CTI_CFE", ea.idCtiCfe, en.idCtiCfe);
    // With equal rates set and both keys the same, the ID_CTI_CFE row above stands for both. If
    // the keys differ, or the setting is off, ID_CTI gets its own row.
    if (en.idCti != en.idCtiCfe || !taxasIguais)
        audita("ID_CTI", ea.idCti, en.idCti);
    audita("ID_CTI_FCP", ea.idCtiFcp, en.idCtiFcp);
    audita("CFOP", ea.cfop, en.cfop);
    audita("CFOP_NF", ea.cfopNf, en.cfopNf);
    return escreveu;
}

} // namespace tavil::backoffice
