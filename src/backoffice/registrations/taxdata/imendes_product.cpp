/*
 * Turns an edit in the product form into a request to the tax-rule service and spreads the answer
 * over the record in memory. Leaving the bar code and searching by description both end in the
 * same routine, which builds the JSON, checks the reply in stages and then fills the current item
 * and the stock record. The remembered bar code is the state these calls share: it lets a repeated
 * exit from the field skip the request, and the description path resets it first so that its own
 * query goes through. The fuel row is handed to the database while the answer is being applied.
 */
#include "backoffice/registrations/taxdata/imendes_product.h"

#include <QJsonArray>

#include "backoffice/registrations/taxdata/imendes_sanitation.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/tax_prompts.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace {

// A member sent as JSON null counts as absent, while an empty text or a zero counts as present.
bool Membro(const QJsonObject &obj, const QString &chave)
{
    return obj.contains(chave) && !obj.value(chave).isNull();
}

} // namespace

TStatusIMendes MostraStatusIMendes(const TItemProduto &item)
{
    // An invalid date gives an empty text, so the caption then ends after the dash, as in
    // "Pendente - ".
    const QString data =
        item.dataImendes.isValid() ? item.dataImendes.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    if (item.statusImendes == QLatin1String("C"))
        return {QStringLiteral("Consultado - ") + data, TStatusIMendes::Cor::Verde};
    if (item.statusImendes == QLatin1String("P"))
        return {QStringLiteral("Pendente - ") + data, TStatusIMendes::Cor::Azul};
    if (item.statusImendes == QLatin1String("A"))
        return {QStringLiteral("Alterado pelo usuário - ") + data, TStatusIMendes::Cor::Vermelho};
    // An empty status and any letter other than C, P or A end here.
    return {QStringLiteral("Não consultado"), TStatusIMendes::Cor::Preto};
}

void IMendes_AtribuiPadraoChecks(TCadastroProduto &cadastro)
{
    if (cadastro.servicoSelecionado() || cadastro.itens.empty())
        return;
    TItemProduto &item = cadastro.atual();
    const bool novo = cadastro.novo();
    if (novo || item.consultarImendes.isEmpty())
        item.consultarImendes = QStringLiteral("S");
    if (novo || item.refeicaoImendes.isEmpty())
        item.refeicaoImendes = QStringLiteral("N");
    if (!novo && item.estado == EstadoLinha::Carregada &&
        (item.consultarImendes != QLatin1String("S") || item.refeicaoImendes != QLatin1String("N")))
        item.estado = EstadoLinha::Alterada;
}

bool FuncoesIMendesHabilitadas(const TCadastroProduto &cadastro)
{
    // Zero passes as a chosen type; only negative values count as not set.
    return cadastro.estoque.idTipoItem >= 0 && cadastro.estoque.idTipoItem != kTipoItemServico;
}

TConsultaIMendesProduto::TConsultaIMendesProduto(platform::db::Connection &conexao) : m_conexao(conexao) {}

bool TConsultaIMendesProduto::AoSairCodigoBarras(TCadastroProduto &cadastro)
{
    if (cadastro.itens.empty() || !FuncoesIMendesHabilitadas(cadastro))
        return false;
    const TItemProduto &item = cadastro.atual();
    const QString codBarra = item.codBarra.trimmed();
    // Only an exact "N" opts the product out; a flag that is still empty lets the query run.
    if (item.consultarImendes == QLatin1String("N") || codBarra.isEmpty() || CodigoBalanca(codBarra))
        return false;
    return ConsultaIMendes(cadastro, codBarra, QString());
}

// Nothing in the record changes until the reply's header says "OK", so a refused request leaves
// the product as it was.
bool TConsultaIMendesProduto::ConsultaIMendes(TCadastroProduto &cadastro, const QString &codBarras,
                                              const QString &codImendes)
{
    if (cadastro.itens.empty())
        return false;
    TItemProduto &item = cadastro.atual();
    // Both conditions are needed: a row still pending ("P") is queried again even with the same
    // bar code.
    if (item.statusImendes == QLatin1String("C") && codBarras == sCodBarras_Old)
        return true;
    sCodBarras_Old = codBarras;
    shared::MostraAguardeTributos(true, QStringLiteral("Aguarde, consultando dados do ") +
                                            kNomeServicoIMendes + QLatin1Char('.'));
    bool ok = false;
    try {
        const TEmitenteIMendes emitente = LeEmitenteIMendes(m_conexao);
        // The id is fixed at "1" because one product is sent. The bar code is empty when the query
        // goes by service code, and the service code is empty when it goes by bar code.
        QList<QByteArray> membros = {
            MembroJson(QStringLiteral("id"), QStringLiteral("1")),
            MembroJson(QStringLiteral("ean"), codBarras),
            MembroJson(QStringLiteral("cod"), QString::number(item.idIdentificador)),
            MembroJson(QStringLiteral("codIMendes"), codImendes),
            MembroJson(QStringLiteral("descricao"), Limpar(cadastro.estoque.descricao).trimmed())};
        if (item.refeicaoImendes == QLatin1String("S"))
            membros << MembroJson(QStringLiteral("refeicao"), QStringLiteral("S"));
        // The header text must be a JSON object left open: the comma continues it, and the final
        // brace added here closes it.
        const QByteArray requisicao =
            MontaCabecalhoIMendes(m_conexao) + ", \"produto\": [{" + membros.join(", ") + "}]}";
        ++requisicoes;
        const QString resposta = ConsultaSaneamentoIMendes(requisicao, emitente.cnpj);
        // Failures of the call arrive as text with one of these prefixes, so they are sorted out
        // before the reply is parsed as JSON.
        if (resposta.startsWith(QLatin1String("Erro")) ||
            resposta.startsWith(QLatin1String("Ocorreu erro"))) {
            // The wait notice is taken down here because the early return never reaches the
            // closing call at the end.
            shared::MostraAguardeTributos(false);
            shared::MostraMensagem(resposta, platform::MessageKind::Information);
            return false;
        }
        const auto obj = LeRespostaIMendes(resposta);
        if (!obj)
            throw std::runtime_error("resposta inválida");
        const QJsonObject cab = obj->value(QStringLiteral("cabecalho")).toObject();
        const QString mensagem = TextoMembro(cab, QStringLiteral("mensagem"));
        if (mensagem != QLatin1String("OK")) {
            shared::MostraAguardeTributos(false);
            shared::MostraMensagem(QStringLiteral("Não foi possível efetuar consulta no ") +
                                       kNomeServicoIMendes + QStringLiteral(".\r\r") + mensagem,
                                   platform::MessageKind::Information);
            return false;
        }
        // Only a stored row that is still as loaded changes state; new products and rows in other
        // states keep theirs.
        if (!cadastro.novo() && item.estado == EstadoLinha::Carregada)
            item.estado = EstadoLinha::Alterada;
        // With one product sent, prodEnv 1 and prodRet 0 leave the row pending. Text that is not a
        // number converts to 0.
        if (TextoMembro(cab, QStringLiteral("prodRet")).toInt() <
            TextoMembro(cab, QStringLiteral("prodEnv")).toInt()) {
            shared::MostraMensagem(
                QStringLiteral(
                    "Produto enviado mas não retornado. Uma vez por semana será feita a consulta por "
                    "produtos "
                    "pendentes, e ajustado na sua base os que retornaram.\r\rNa da tela de Funções do "
                    "Cadastro Inteligente, é possível sincronizar manualmente a qualquer momento os dados "
                    "pendentes."),
                platform::MessageKind::Information);
            item.statusImendes = QStringLiteral("P");
        } else {
            item.statusImendes = QStringLiteral("C");
        }
        TOpcoesAplicacaoIMendes opcoes = LeOpcoesAplicacaoIMendes(m_conexao);
        opcoes.simplesNacional = emitente.simplesNacional;
        // The first null is the transaction, as in the batch run; the second leaves out the list
        // of created rates, which the batch run does pass.
        const TContextoTaxasIMendes ctx{m_conexao, nullptr, emitente.uf, nullptr};
        TProdutoEstoque &est = cadastro.estoque;
        for (const QJsonValue &v : obj->value(QStringLiteral("produto")).toArray()) {
            const QJsonObject e = v.toObject();
            const auto txt = [&](const char *k) { return TextoMembro(e, QString::fromLatin1(k)); };
            item.codNcm = txt("ncm").trimmed();
            item.codCest = shared::ApenasNumeros(txt("cest"));
            // A product whose IPI is set by value keeps its IPI fields. Otherwise a rate of 0
            // clears both the rate and its CST.
            if (opcoes.consultarIPI && !cadastro.ipiPorValor) {
                const Currency ipi = NumeroIMendes(txt("pIPI"));
                if (ipi > Currency()) {
                    item.cstIpi = txt("cstIPI");
                    item.ipi = ipi;
                } else {
                    item.cstIpi.clear();
                    item.ipi = Currency();
                }
            }
            const QString cst = txt("cst").trimmed();
            if (!cst.isEmpty()) {
                item.cst = CombinaCstIMendes(item.cst, cst);
                item.cstCfe = CombinaCstIMendes(item.cstCfe, cst);
            }
            item.csosn = txt("csosn").trimmed();
            item.csosnCfe = item.csosn;
            item.mva = NumeroIMendes(txt("pMVAST"));
            item.codBenef = txt("codBenef").trimmed();
            item.codBenefCfe = item.codBenef;
            const TTaxasElementoIMendes taxas = EscolheTaxasIMendes(ctx, e, opcoes, QStringLiteral("I"));
            est.idCtiCfe = taxas.idCtiCfe;
            est.idCti = taxas.idCti;
            // Without a positive FCP the record keeps the FCP code it had, whereas the other two
            // rate codes are replaced in either case.
            if (NumeroIMendes(txt("pFCP")) > Currency())
                est.idCtiFcp = taxas.idCtiFcp;
            const QString cfop = shared::ApenasNumeros(txt("cfopVenda")).left(4);
            est.cfop = cfop;
            est.cfopNf = cfop;
            const QString nri = txt("nri").trimmed();
            // Must come before the PIS/COFINS CST is worked out below, which reads natReceita.
            // When the answer has no "nri", the value already in the record decides there.
            if (Membro(e, QStringLiteral("nri")))
                est.natReceita = nri.left(3);
            // Without "cstSai" the record keeps its PIS and COFINS data; the batch run sets those
            // columns to null instead.
            if (Membro(e, QStringLiteral("cstSai"))) {
                if (Membro(e, QStringLiteral("aliqPIS")))
                    est.pis = NumeroIMendes(txt("aliqPIS"));
                if (Membro(e, QStringLiteral("aliqCOFINS")))
                    est.cofins = NumeroIMendes(txt("aliqCOFINS"));
                const QString cstPis = CstPisCofinsIMendes(txt("cstSai"), est.natReceita, opcoes);
                est.cstPis = cstPis;
                est.cstCofins = cstPis;
            }
            if (!codImendes.isEmpty())
                item.codigoImendes = codImendes;
            item.anp = shared::ApenasNumeros(txt("codANP")).left(9);
            // Does nothing for an identifier of 0 or less.
            GravaCombustivelIMendes(m_conexao, nullptr, item.idIdentificador, item.anp);
        }
        // Set for pending answers too, so the caption shows the date of the attempt.
        item.dataImendes = opcoes.dataServidor;
        ok = true;
    } catch (const std::exception &) {
        ok = false;
    }
    shared::MostraAguardeTributos(false);
    return ok;
}

bool TConsultaIMendesProduto::ConsultaDescricao(TCadastroProduto &cadastro, const EscolheProduto &escolhe)
{
    if (cadastro.itens.empty())
        return false;
    TItemProduto &item = cadastro.atual();
    if (item.consultarImendes == QLatin1String("N"))
        return false;
    const QString descricao = Limpar(cadastro.estoque.descricao).trimmed();
    const QString naoEncontrado =
        QStringLiteral("Produto não encontrado na base do ") + kNomeServicoIMendes + QLatin1Char('.');
    if (descricao.isEmpty()) {
        shared::MostraMensagem(naoEncontrado, platform::MessageKind::Information);
        return false;
    }
    const QString codigo = item.codigoImendes.trimmed();
    // A stored code of "0" counts as no code and leads to the description search.
    if (!codigo.isEmpty() && codigo != QLatin1String("0")) {
        // This path passes an empty bar code, which the query then remembers. Without the reset, a
        // second call on a row with status "C" would compare empty with empty and return without
        // asking the service.
        sCodBarras_Old = QStringLiteral("null");
        return ConsultaIMendes(cadastro, QString(), codigo);
    }
    std::vector<TProdutoIMendes> candidatos;
    ++requisicoes;
    const QString erro =
        ConsultaDescricaoProdutoIMendes(LeEmitenteIMendes(m_conexao).cnpj, descricao, candidatos);
    if (!erro.isEmpty()) {
        shared::MostraMensagem(erro, platform::MessageKind::Information);
        return false;
    }
    if (candidatos.empty()) {
        shared::MostraMensagem(naoEncontrado, platform::MessageKind::Information);
        return false;
    }
    // Without a chooser the result is 0, which is handled like a user who chose nothing.
    const qint64 escolhido = escolhe ? escolhe(candidatos) : 0;
    if (escolhido <= 0)
        return false;
    sCodBarras_Old = QStringLiteral("null");
    return ConsultaIMendes(cadastro, QString(), QString::number(escolhido));
}

} // namespace tavil::backoffice
