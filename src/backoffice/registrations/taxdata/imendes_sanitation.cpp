/*
 * Brings the tax data of the stock, or of a selected part of it, in line with the service, batch
 * by batch. Candidates are read once, marked pending, sent, and the answers become update commands
 * handed to a set of writers that are awaited before the run is closed. The status letter ties the
 * steps together: "P" is committed before the request and "C" comes with the tax fields, so a
 * product that got no answer, or whose update failed, can be picked up by a later run.
 * Synchronisation fills the item list first, because the batch run filters by it, and clears it
 * afterwards. The helpers that choose rates, merge CST codes and write the fuel row also serve the
 * single-product query of the form.
 */
#include "backoffice/registrations/taxdata/imendes_sanitation.h"

#include <chrono>
#include <set>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSet>

#include "platform/core/sleeper.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace {

// Accepts ASCII digits only, since isDigit is also true for digits of other scripts. Callers rely
// on this to place a code unquoted in JSON and to convert it to a number. An empty text is
// refused.
bool ApenasDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// Takes the date from the database server rather than from the workstation; RDB$DATABASE has a
// single row, so one value comes back.
QDate DataServidor(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select current_date from RDB$DATABASE"));
    q.open();
    return q.field(0).asDate();
}

// Replaces the content of an existing file and ends it with a newline. A file that cannot be
// opened throws, and each caller decides whether that becomes a warning or is passed over.
void GravaArquivo(const QString &arquivo, const QStringList &linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.toStdString());
    f.write(linhas.join(QLatin1Char('\n')).toUtf8());
    f.write("\n");
}

bool Membro(const QJsonObject &obj, const QString &chave)
{
    return obj.contains(chave) && !obj.value(chave).isNull();
}

// One product that may be sent. The order of the members must follow the columns of the select in
// the batch run, because the row is built by position.
struct Candidato
{
    int idIdentificador = 0;
    int idEstoque = 0;
    QString descricao, refeicao, codigoImendes, codBarra;
};

} // namespace

TOpcoesAplicacaoIMendes LeOpcoesAplicacaoIMendes(platform::db::Connection &conexao)
{
    // An option is on only when its parameter is "S" after trimming; anything else counts as off.
    const auto sim = [&](const char *chave) {
        return shared::LeParametro(conexao, QString::fromLatin1(chave)).trimmed() == QLatin1String("S");
    };
    TOpcoesAplicacaoIMendes o;
    o.simplesNacional = LeEmitenteIMendes(conexao).simplesNacional;
    o.consultarIPI = sim("IMENDES_CONSULTAR_IPI");
    o.taxasIguais = sim("IMENDES_TAXAS_IGUAIS");
    o.bcReduzidaCst20 = sim("IMENDES_BC_REDUZIDA_CST_20");
    o.manterCstPisCofins = sim("IMENDES_MANTER_CST_PIS_COFINS");
    o.dataServidor = DataServidor(conexao);
    return o;
}

// Keeps the first digit stored for the product and takes the other two from the answer: stored
// "160" with answer "020" gives "120". A stored value of one character or none has nothing to
// keep, so "0" becomes "020". An empty answer leaves the stored value.
QString CombinaCstIMendes(const QString &armazenado, const QString &resposta)
{
    if (resposta.isEmpty())
        return armazenado;
    if (armazenado.size() <= 1)
        return resposta;
    return armazenado.left(1) + resposta.mid(1, 2);
}

QString CstPisCofinsIMendes(const QString &cstSai, const QString &nri, const TOpcoesAplicacaoIMendes &opcoes)
{
    const QString digitos = shared::ApenasNumeros(cstSai);
    // The prefix test works both for the three characters kept by the form and for the longer text
    // of the answer. For a Simples Nacional company "06" normally becomes "49", but with the
    // option on and a nature of revenue starting with 918 it stays "06".
    const bool manter06 = opcoes.manterCstPisCofins && nri.startsWith(QLatin1String("918"));
    if (opcoes.simplesNacional && !manter06 &&
        (digitos == QLatin1String("01") || digitos == QLatin1String("06")))
        return QStringLiteral("49");
    return digitos;
}

// Picks three codes from one answer: one for the point of sale, one for the other sales column
// (ID_CTI) and one for the FCP. The mode letter is passed through unchanged to each lookup.
TTaxasElementoIMendes EscolheTaxasIMendes(const TContextoTaxasIMendes &ctx, const QJsonObject &e,
                                          const TOpcoesAplicacaoIMendes &opcoes, const QString &modo)
{
    const auto txt = [&](const char *k) { return TextoMembro(e, QString::fromLatin1(k)); };
    const QString cst = txt("cst");
    const QString simbPDV = txt("simbPDV");
    const Currency fcp = NumeroIMendes(txt("pFCP"));
    // The FCP share is taken out of the rate because it has a code of its own: an answer of 20
    // with an FCP of 2 looks up 18 here and 2 in the last call.
    const QString taxaPDV = NumeroLocalIMendes(NumeroIMendes(txt("pICMSPDV")) - fcp);

    TTaxasElementoIMendes t;
    QString reducaoPDV = QStringLiteral("0");
    if (opcoes.simplesNacional || simbPDV != QLatin1String("T"))
        reducaoPDV = QStringLiteral("100");
    // Comes after the rule above so that it wins over it: with the option on, a CST such as "020"
    // uses the answer's own reduction even for a Simples Nacional company.
    if (opcoes.bcReduzidaCst20 && cst.mid(1, 2) == QLatin1String("20"))
        reducaoPDV = txt("pRedBCICMS");
    t.idCtiCfe = AplicaTaxasIMendes(ctx, taxaPDV, simbPDV, reducaoPDV, QStringLiteral("100"), modo);

    // With equal rates wanted, the second code uses the point-of-sale rate and symbol too, but
    // with a base reduction of 0.
    if (opcoes.taxasIguais) {
        t.idCti = AplicaTaxasIMendes(ctx, taxaPDV, simbPDV, QStringLiteral("0"), QStringLiteral("100"), modo);
    } else {
        // CST 060 and CSOSN 500 stand for ICMS already collected by tax substitution, so these get
        // a reduction of 100 whatever reduction the answer carries.
        const QString reducao = (cst == QLatin1String("060") || txt("csosn") == QLatin1String("500"))
                                    ? QStringLiteral("100")
                                    : txt("pRedBCICMS");
        // Without a positive MVA the letter "N" is passed, which differs from a substitution
        // reduction of "0".
        const QString reducaoST =
            NumeroIMendes(txt("pMVAST")) > Currency() ? txt("pRedBCICMSST") : QStringLiteral("N");
        t.idCti = AplicaTaxasIMendes(ctx, NumeroLocalIMendes(NumeroIMendes(txt("pICMS")) - fcp), QString(),
                                     reducao, reducaoST, modo);
    }
    // Looked up even for an FCP of 0; the form uses this code only when the FCP is positive.
    t.idCtiFcp = AplicaTaxasIMendes(ctx, NumeroLocalIMendes(fcp), QStringLiteral("FCP"), QStringLiteral("0"),
                                    QStringLiteral("0"), modo);
    return t;
}

// Returns false, with nothing written, when the code is empty after cleaning, the identifier is
// not positive or the code is not in the ANP table.
bool GravaCombustivelIMendes(platform::db::Connection &conexao, platform::db::Transaction *transacao,
                             int idIdentificador, const QString &codANP)
{
    const QString anp = shared::ApenasNumeros(codANP);
    if (anp.isEmpty() || idIdentificador <= 0)
        return false;
    platform::db::Query q(conexao, transacao);
    // Stored codes may contain dots while the parameter has been cleaned, so the dots are removed
    // on the column side: "12.34" is found by "1234".
    q.setSql(QStringLiteral("select PRODUTO from TB_COD_PROD_ANP where replace(CODIGO, '.', '') = :CODIGO"));
    q.param(QStringLiteral("CODIGO")).setString(anp);
    q.open();
    if (q.eof())
        return false;
    const QString produto = q.field(0).asString();
    q.close();
    // Matching by identifier keeps one fuel row per product: a repeated answer overwrites the row
    // instead of adding another.
    q.setSql(
        QStringLiteral("UPDATE OR INSERT INTO TB_EST_PRODUTO_COMBUSTIVEL (ID_IDENTIFICADOR, DESCRICAO_ANP, "
                       "QTD_TRIBUTAVEL) values (:ID_IDENTIFICADOR, :DESCRICAO_ANP, :QTD_TRIBUTAVEL) "
                       "MATCHING (ID_IDENTIFICADOR)"));
    q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
    q.param(QStringLiteral("DESCRICAO_ANP")).setString(produto);
    // A raw value equal to the scale is exactly 1.
    q.param(QStringLiteral("QTD_TRIBUTAVEL")).setCurrency(Currency::fromRaw(Currency::Scale));
    q.execute();
    return true;
}

// Turns one answered product into two update commands, which are returned for the writers and not
// run here. The fuel row and the rate lookup do act on the database during the call, so calling
// this has effects even if the result is dropped.
TGravacaoIMendes MontaGravacaoIMendes(const TContextoTaxasIMendes &ctx, const TEnvioIMendes &envio,
                                      const QJsonObject &e, const TOpcoesAplicacaoIMendes &opcoes,
                                      bool escreveEstoque)
{
    const auto txt = [&](const char *k) { return TextoMembro(e, QString::fromLatin1(k)); };
    // Decides how far both updates reach: with a service code they cover the products that share
    // it, otherwise only the product that was sent.
    const bool comCodigo = !envio.codImendes.isEmpty() && envio.codImendes != QLatin1String("0");

    TGravacaoIMendes g;
    g.idEstoque = envio.idEstoque;
    g.idIdentificador = envio.idIdentificador;

    // TB_EST_PRODUTO
    QStringList sets;
    TComandoSql &p = g.produto;
    sets << QStringLiteral("COD_NCM = :COD_NCM");
    p.define(QStringLiteral("COD_NCM"), TValorSql::textoOuNulo(txt("ncm").trimmed()));
    sets << QStringLiteral("COD_CEST = :COD_CEST");
    p.define(QStringLiteral("COD_CEST"), TValorSql::textoOuNulo(shared::ApenasNumeros(txt("cest"))));
    if (opcoes.consultarIPI) {
        const Currency ipi = NumeroIMendes(txt("pIPI"));
        if (ipi > Currency()) {
            // The case has no else, so a product with IPI by value (VLR_IPI filled) gets a null
            // rate, while CST_IPI is written for it as well.
            sets << QStringLiteral("IPI = case when VLR_IPI is null then :IPI end")
                 << QStringLiteral("CST_IPI = :CST_IPI");
            p.define(QStringLiteral("IPI"), TValorSql::deValor(ipi));
            p.define(QStringLiteral("CST_IPI"), TValorSql::textoOuNulo(txt("cstIPI")));
        } else {
            sets << QStringLiteral("IPI = null") << QStringLiteral("CST_IPI = null");
        }
    }
    const QString cst = txt("cst").trimmed();
    if (!cst.isEmpty()) {
        // The same merge as CombinaCstIMendes, done in SQL because the update may reach several
        // rows and each must keep its own first digit. A null column is treated as '0' and so
        // receives the whole answer.
        sets << QStringLiteral(
                    "CST = (case when char_length(coalesce(CST, '0')) = 1 then cast(:CST as varchar(3)) "
                    "else substring(CST from 1 for 1) || cast(:CST_FIM as varchar(2)) end)")
             << QStringLiteral("CST_CFE = (case when char_length(coalesce(CST_CFE, '0')) = 1 then cast(:CST "
                               "as varchar(3)) "
                               "else substring(CST_CFE from 1 for 1) || cast(:CST_FIM as varchar(2)) end)");
        p.define(QStringLiteral("CST"), TValorSql::deTexto(cst));
        p.define(QStringLiteral("CST_FIM"), TValorSql::deTexto(cst.mid(1, 2)));
    }
    const QString csosn = txt("csosn").trimmed();
    // An empty CSOSN leaves both stored columns alone.
    if (!csosn.isEmpty()) {
        sets << QStringLiteral("CSOSN = :CSOSN") << QStringLiteral("CSOSN_CFE = :CSOSN");
        p.define(QStringLiteral("CSOSN"), TValorSql::deTexto(csosn));
    }
    sets << QStringLiteral("MVA = :MVA");
    p.define(QStringLiteral("MVA"), TValorSql::deValor(NumeroIMendes(txt("pMVAST"))));
    sets << QStringLiteral("ANP = :ANP");
    p.define(QStringLiteral("ANP"), TValorSql::textoOuNulo(shared::ApenasNumeros(txt("codANP")).left(9)));
    sets << QStringLiteral("COD_BENEF = :COD_BENEF") << QStringLiteral("COD_BENEF_CFE = :COD_BENEF");
    p.define(QStringLiteral("COD_BENEF"), TValorSql::textoOuNulo(txt("codBenef").trimmed()));
    // The "C" travels in the same statement as the tax fields, so a row whose update fails keeps
    // its "P" and can be selected again as pending.
    sets << QStringLiteral("STATUS_IMENDES = 'C'") << QStringLiteral("DATA_IMENDES = :DATA_IMENDES");
    p.define(QStringLiteral("DATA_IMENDES"), TValorSql::deData(opcoes.dataServidor));
    p.sql = QStringLiteral("update TB_EST_PRODUTO set ") + sets.join(QStringLiteral(", ")) +
            QStringLiteral(" where ID_IDENTIFICADOR = :ID_IDENTIFICADOR");
    p.define(QStringLiteral("ID_IDENTIFICADOR"), TValorSql::deInteiro(envio.idIdentificador));
    // Other products with the same service code take the same tax data and also become consulted,
    // though they were not in this entry.
    if (comCodigo) {
        p.sql += QStringLiteral(" or CODIGO_IMENDES = :CODIGO_IMENDES");
        p.define(QStringLiteral("CODIGO_IMENDES"), TValorSql::deTexto(envio.codImendes));
    }

    // Fuel row, at once.
    GravaCombustivelIMendes(ctx.conexao, ctx.transacao, envio.idIdentificador, txt("codANP"));

    // Rate codes (always chosen, so that missing codes are created even when the master is not written).
    const TTaxasElementoIMendes taxas = EscolheTaxasIMendes(ctx, e, opcoes, QStringLiteral("L"));
    // The stock command stays unfilled in this case; the caller asks for that when the preceding
    // product belonged to the same stock row.
    if (!escreveEstoque)
        return g;

    TComandoSql &s = g.estoque;
    QStringList partes;
    // Uses the column name as the parameter name too, so the text and the bound value stay
    // together. The keys of the where clause have names of their own to keep apart from these.
    const auto parte = [&](const QString &coluna, const TValorSql &valor) {
        partes << coluna + QStringLiteral(" = :") + coluna;
        s.define(coluna, valor);
    };
    // An empty code means that no rate was chosen, and the stored one is kept.
    if (!taxas.idCtiCfe.isEmpty())
        parte(QStringLiteral("ID_CTI_CFE"), TValorSql::deTexto(taxas.idCtiCfe));
    if (!taxas.idCti.isEmpty())
        parte(QStringLiteral("ID_CTI"), TValorSql::deTexto(taxas.idCti));
    if (!taxas.idCtiFcp.isEmpty())
        parte(QStringLiteral("ID_CTI_FCP"), TValorSql::deTexto(taxas.idCtiFcp));
    const QString nri = txt("nri").trimmed();
    if (Membro(e, QStringLiteral("cstSai"))) {
        if (Membro(e, QStringLiteral("aliqPIS")))
            parte(QStringLiteral("PIS"), TValorSql::deValor(NumeroIMendes(txt("aliqPIS"))));
        if (Membro(e, QStringLiteral("aliqCOFINS")))
            parte(QStringLiteral("COFINS"), TValorSql::deValor(NumeroIMendes(txt("aliqCOFINS"))));
        const QString cstPis = CstPisCofinsIMendes(txt("cstSai"), nri, opcoes);
        parte(QStringLiteral("CST_PIS"), TValorSql::textoOuNulo(cstPis));
        parte(QStringLiteral("CST_COFINS"), TValorSql::textoOuNulo(cstPis));
    } else {
        // An answer without "cstSai" clears the four PIS and COFINS columns.
        partes << QStringLiteral("CST_PIS = null") << QStringLiteral("PIS = null")
               << QStringLiteral("CST_COFINS = null") << QStringLiteral("COFINS = null");
    }
    if (!nri.isEmpty())
        parte(QStringLiteral("NAT_RECEITA"), TValorSql::deTexto(nri.left(3)));
    const QString cfop = shared::ApenasNumeros(txt("cfopVenda")).left(4);
    parte(QStringLiteral("CFOP"), TValorSql::textoOuNulo(cfop));
    parte(QStringLiteral("CFOP_NF"), TValorSql::textoOuNulo(cfop));
    s.sql = QStringLiteral("update TB_ESTOQUE set ") + partes.join(QStringLiteral(", "));
    if (!comCodigo) {
        s.sql += QStringLiteral(" where ID_ESTOQUE = :ID_ESTOQUE_PRODUTO");
        s.define(QStringLiteral("ID_ESTOQUE_PRODUTO"), TValorSql::deInteiro(envio.idEstoque));
    } else {
        // The service code is stored per identifier, so the subquery walks from the code to the
        // identifiers and from there to their stock rows.
        s.sql += QStringLiteral(" where ID_ESTOQUE in (select tei.id_estoque from tb_est_identificador tei "
                                "left join tb_est_produto tep on tep.id_identificador = tei.id_identificador "
                                "where tep.codigo_imendes = :CODIGO_IMENDES_PRODUTO)");
        s.define(QStringLiteral("CODIGO_IMENDES_PRODUTO"), TValorSql::deTexto(envio.codImendes));
    }
    return g;
}

// Sorts the service's list by length: 12 digits or more is a bar code, up to 9 an identifier.
// Lengths of 10 and 11 fit neither and are refused, as is anything that is not all digits. Refused
// codes are returned as they came, before trimming.
TItensIMendes ItensAlteradosIMendes(const QStringList &codigos, QStringList *recusados)
{
    TItensIMendes itens;
    for (const QString &bruto : codigos) {
        const QString codigo = bruto.trimmed();
        if (!ApenasDigitos(codigo) || (codigo.size() <= 11 && codigo.size() > 9)) {
            if (recusados)
                *recusados << bruto;
            continue;
        }
        if (codigo.size() > 11)
            itens.codBarras << codigo;
        else
            itens.identificadores << codigo.toInt();
    }
    return itens;
}

// Searches for phrases inside the text, so one selection can combine several statuses. The word
// "Alterados" alone does not match the longer phrase, and a text with none of the phrases gives an
// empty filter.
QString FiltroSelecaoIMendes(const QString &selecao)
{
    QString filtro;
    if (selecao.contains(QLatin1String("Pendentes")))
        filtro += QStringLiteral(" (tep.status_imendes = 'P') ");
    if (selecao.contains(QStringLiteral("Alterados pelo Usuário")))
        filtro += QStringLiteral(" or (tep.status_imendes = 'A') ");
    if (selecao.contains(QStringLiteral("Não Consultados")))
        filtro += QStringLiteral(" or (coalesce(tep.status_imendes, 'N') = 'N') ");
    // Cuts the leading " or" when the first phrase was not chosen: a selection of only the user's
    // changes begins as " or (tep.status_imendes = 'A') " and must not start with an operator
    // inside the parentheses.
    if (filtro.startsWith(QLatin1String(" or")))
        filtro = filtro.mid(3);
    return filtro.isEmpty() ? QString() : QStringLiteral(" and (") + filtro + QStringLiteral(")");
}

// A writer count of 0 or less means that GravadoresIMendes decides it from the connection.
TSaneamentoIMendes::TSaneamentoIMendes(platform::db::Connection &conexao, FabricaConexaoIMendes fabrica,
                                       int maxGravadores)
    : m_conexao(conexao), m_fabrica(std::move(fabrica)),
      m_maxGravadores(maxGravadores > 0 ? maxGravadores : GravadoresIMendes(conexao))
{
}

// Keeps the message in the result as well as showing it, so that a caller can merge it into its
// own result.
void TSaneamentoIMendes::mostra(TResultadoIMendes &r, const QString &texto, platform::MessageKind tipo)
{
    r.mensagens.push_back({texto, tipo});
    shared::MostraMensagem(texto, tipo);
}

// Runs in three phases: read the candidates, send the batches, close the run. The flag `parado`
// governs the last one: only a run that was not stopped removes unused rates and reports success,
// while errors of the writers are reported in both cases.
TResultadoIMendes TSaneamentoIMendes::Saneamento(const QString &selecao)
{
    TResultadoIMendes r;
    const bool porItens = selecao == QLatin1String("Alterados") || selecao == QLatin1String("XML");
    const QString filtro = FiltroSelecaoIMendes(selecao);
    // An unknown selection ends before anything is read or sent. "Total" is let through although
    // its filter is empty, since it means no restriction by status.
    if (!porItens && selecao != QLatin1String("Total") && filtro.isEmpty())
        return r;

    int tamanho = shared::LeParametro(m_conexao, QStringLiteral("IMENDES_QTD_LOTE")).trimmed().toInt();
    // The size is used as a divisor below, so a missing, unreadable or non-positive parameter is
    // replaced by 1000, and that value is stored for later runs.
    if (tamanho <= 0) {
        shared::GravaParametro(m_conexao, QStringLiteral("IMENDES_QTD_LOTE"), QStringLiteral("1000"),
                               QStringLiteral("Quantidade de produtos enviados por lote."));
        tamanho = 1000;
    }

    QString textoAguarde = QStringLiteral("Aguarde, realizando saneamento da base.");
    if (selecao == QLatin1String("Alterados"))
        textoAguarde = QStringLiteral("Aguarde, saneando itens alterados na base do ") + kNomeServicoIMendes +
                       QLatin1Char('.');
    else if (selecao == QLatin1String("XML"))
        textoAguarde = QStringLiteral("Aguarde, saneando itens cadastrados pelo XML.");

    QString mensagemParada;
    bool parado = false;
    QStringList taxasCriadas;
    // Declared outside the try so that, after an exception, the writes already handed over can
    // still be awaited and their errors read.
    TGravadoresIMendes gravadores(m_fabrica, m_maxGravadores);

    try {
        // Every candidate is read once, at the start: each product selected then is sent exactly once,
        // whatever the marks written meanwhile.
        std::vector<Candidato> candidatos;
        {
            platform::db::Transaction leitura(m_conexao,
                                              platform::db::TransactionOptions::readOnlyCommitted());
            platform::db::Query q(m_conexao, &leitura);
            // A seven-character bar code starting with 2 is read as empty. Products without a row
            // in tb_est_produto stay in through the left join, and a null flag counts as "S". The
            // status filter is appended after the closing parenthesis and therefore brings its own
            // " and (".
            q.setSql(
                QStringLiteral(
                    "select tei.id_identificador, tes.id_estoque, tes.descricao, tep.refeicao_imendes, "
                    "tep.codigo_imendes, case when char_length(tep.cod_barra) = 7 and "
                    "substring(tep.cod_barra from 1 for 1) = '2' then '' else tep.cod_barra end as COD_BARRA "
                    "from tb_estoque tes inner join tb_est_identificador tei on tes.id_estoque = "
                    "tei.id_estoque "
                    "left join tb_est_produto tep on tei.id_identificador = tep.id_identificador "
                    "where (tes.id_tipoitem <> 9 and tes.status = 'A' and "
                    "coalesce(tep.consultar_imendes, 'S') <> 'N') ") +
                (porItens ? QString() : filtro) + QStringLiteral(" order by tei.id_identificador"));
            const QSet<int> ids(sItens.identificadores.begin(), sItens.identificadores.end());
            const QSet<QString> barras(sItens.codBarras.begin(), sItens.codBarras.end());
            for (q.open(); !q.eof(); q.next()) {
                Candidato c{q.field(0).asInteger(),          q.field(1).asInteger(),
                            q.field(2).asString(),           q.field(3).asString().trimmed(),
                            q.field(4).asString().trimmed(), q.field(5).asString().trimmed()};
                // The item list is applied here in memory and not in the SQL. A row passes by its
                // identifier or by its bar code; an empty bar code never matches.
                if (porItens && !ids.contains(c.idIdentificador) &&
                    !(barras.contains(c.codBarra) && !c.codBarra.isEmpty()))
                    continue;
                candidatos.push_back(c);
            }
            q.close();
            // Ends the read before the first request, so that no transaction stays open during
            // network calls and waits.
            leitura.commit();
        }

        // Rounds up: 2500 candidates in lots of 1000 give (2500 + 999) / 1000 = 3.
        int lotes = int((candidatos.size() + size_t(tamanho) - 1) / size_t(tamanho));
        if (porItens && candidatos.empty()) {
            // Forces one empty batch, so that the loop is entered and can set the message that the
            // listed products were not found.
            lotes = 1;
        }
        // A limit of 0 or less means no limit.
        if (maxLotes > 0 && lotes > maxLotes)
            lotes = maxLotes;

        const QByteArray cabecalho = MontaCabecalhoIMendes(m_conexao);
        const TEmitenteIMendes emitente = LeEmitenteIMendes(m_conexao);
        const TOpcoesAplicacaoIMendes opcoes = LeOpcoesAplicacaoIMendes(m_conexao);
        // One context serves the whole run: created rates collect in `taxasCriadas` for the file
        // written at the end, and the cache is shared by the batches.
        const TContextoTaxasIMendes ctx{m_conexao, nullptr, emitente.uf, &taxasCriadas,
                                        NovoCacheTaxasIMendes()};
        int totalEnviados = 0, totalRetornados = 0;
        // Lives outside the batch loop, so the comparison with the preceding product also holds
        // across the border between two batches.
        std::optional<int> estoqueAnterior;
        const int espera =
            shared::LeParametro(m_conexao, QStringLiteral("IMENDES_TEMPO_ESPERA")).trimmed().toInt();

        for (int lote = 0; lote < lotes; ++lote) {
            if (progresso)
                progresso(textoAguarde, lote + 1, lotes);
            const size_t inicio = size_t(lote) * size_t(tamanho);
            // Reached only by the forced empty batch, because the rounded count never starts
            // another one past the end.
            if (inicio >= candidatos.size()) {
                mensagemParada = QStringLiteral("Os produtos pendentes retornados pelo ") +
                                 kNomeServicoIMendes + QStringLiteral(" não foram encontrados no estoque.");
                parado = true;
                continue;
            }
            const size_t fim = std::min(candidatos.size(), inicio + size_t(tamanho));
            std::vector<TEnvioIMendes> envio;
            QList<QByteArray> produtos;
            int n = 0;
            for (size_t i = inicio; i < fim; ++i) {
                const Candidato &c = candidatos[i];
                // Numbers the products from 1 again in each batch. The answer refers to them by
                // this number, which is why it is kept in the sending list together with the
                // identifier.
                ++n;
                QList<QByteArray> membros = {
                    MembroJson(QStringLiteral("id"), QString::number(n)),
                    MembroJson(QStringLiteral("ean"), c.codBarra),
                    MembroJson(QStringLiteral("cod"), QString::number(c.idIdentificador))};
                QString codigo;
                // The code is written as a bare JSON number, hence the digit check. A value of
                // zero, or one too large for 64 bits (which converts to 0), is left out and counts
                // as no code.
                if (ApenasDigitos(c.codigoImendes) && c.codigoImendes.toLongLong() != 0) {
                    codigo = c.codigoImendes;
                    membros << TextoJson(QStringLiteral("codIMendes")) + ": " + c.codigoImendes.toLatin1();
                }
                if (c.refeicao == QLatin1String("S"))
                    membros << MembroJson(QStringLiteral("refeicao"), QStringLiteral("S"));
                membros << MembroJson(QStringLiteral("descricao"), Limpar(c.descricao).trimmed());
                produtos << "{" + membros.join(", ") + "}";
                envio.push_back({c.idIdentificador, n, c.idEstoque, codigo});
            }

            // The pending mark, committed before the request, so that no answer's write can be overtaken.
            {
                platform::db::Transaction t(m_conexao);
                platform::db::Query q(m_conexao, &t);
                q.setSql(
                    QStringLiteral("update tb_est_produto set STATUS_IMENDES = 'P', DATA_IMENDES = :DATA "
                                   "where ID_IDENTIFICADOR = :ID"));
                for (const TEnvioIMendes &env : envio) {
                    q.param(QStringLiteral("DATA")).setDate(opcoes.dataServidor);
                    q.param(QStringLiteral("ID")).setInteger(env.idIdentificador);
                    q.execute();
                }
                q.close();
                t.commit();
            }

            const QByteArray requisicao = cabecalho + ", \"produto\": [" + produtos.join(",") + "]}";
            ++r.requisicoes;
            r.produtosEnviados += int(envio.size());
            const QString resposta = ConsultaSaneamentoIMendes(requisicao, emitente.cnpj);
            if (resposta.startsWith(QLatin1String("Erro")) ||
                resposta.startsWith(QLatin1String("Ocorreu erro"))) {
                // The message is shown here and `mensagemParada` stays empty, so the end of the
                // run does not add a second one. Answers of earlier batches are still written.
                mostra(r, resposta);
                parado = true;
                break;
            }
            const auto obj = LeRespostaIMendes(resposta);
            if (!obj)
                throw std::runtime_error("resposta inválida");
            const QJsonObject cab = obj->value(QStringLiteral("cabecalho")).toObject();
            const QString mensagem = TextoMembro(cab, QStringLiteral("mensagem"));
            if (mensagem != QLatin1String("OK")) {
                mostra(r, QStringLiteral("Não foi possível efetuar consulta no ") + kNomeServicoIMendes +
                              QStringLiteral(".\r\r") + mensagem);
                parado = true;
                break;
            }
            totalEnviados += TextoMembro(cab, QStringLiteral("prodEnv")).toInt();
            totalRetornados += TextoMembro(cab, QStringLiteral("prodRet")).toInt();
            // The total covers the run so far, not this batch: once more than one product has come
            // back, every later answered batch waits as well. The parameter is in minutes, and 0
            // or unreadable text turns the wait off.
            if (totalRetornados > 1 && espera > 0)
                platform::sleepFor(std::chrono::minutes(espera));

            for (const QJsonValue &v : obj->value(QStringLiteral("produto")).toArray()) {
                const QJsonObject elemento = v.toObject();
                bool ok = false;
                const int id = TextoMembro(elemento, QStringLiteral("id")).toInt(&ok);
                if (!ok)
                    continue;
                // Looks only among the products of this batch. An element with an unreadable or
                // unknown number is skipped and gives no write.
                auto it = std::find_if(envio.begin(), envio.end(),
                                       [&](const TEnvioIMendes &x) { return x.idImendes == id; });
                if (it == envio.end())
                    continue;
                // Consecutive products of one stock row write that row once: if identifiers 10 and
                // 11 both belong to stock 5 and are answered in that order, only 10 brings a stock
                // update, while both bring their product update.
                const bool escreveEstoque = !estoqueAnterior || *estoqueAnterior != it->idEstoque;
                gravadores.adiciona(MontaGravacaoIMendes(ctx, *it, elemento, opcoes, escreveEstoque));
                estoqueAnterior = it->idEstoque;
            }
            gravadores.libera(); // the answer's writes go to the writers as whole batches
        }
        Q_UNUSED(totalEnviados);
    } catch (const std::exception &) {
        parado = true;
        mensagemParada.clear();
    }

    // Must come before unused rates are removed: a code whose stock update is still waiting would
    // look unused and be deleted. The error lists read below also need the writers to have
    // finished.
    gravadores.aguarda();

    if (!parado) {
        r.concluido = true;
        ExcluirTaxasNaoUsadas(m_conexao, &r);
        // Lists the rates created during this run for the user to check. A file that cannot be
        // written gives a warning, and the run still counts as concluded.
        if (!taxasCriadas.isEmpty()) {
            const QString arquivo = PastaTrabalhoIMendes() + QStringLiteral("/Taxas_Não_Encontradas.txt");
            try {
                GravaArquivo(arquivo,
                             taxasCriadas +
                                 QStringList{QString(), QStringLiteral("Por favor, verifique as taxas "
                                                                       "cadastradas e faça ajustes conforme "
                                                                       "necessidade.")});
                r.arquivos << arquivo;
            } catch (const std::exception &e) {
                mostra(r, QString::fromUtf8(e.what()), platform::MessageKind::Warning);
            }
        }
        if (selecao == QLatin1String("XML"))
            mostra(r, QStringLiteral("Saneamento dos produtos importados concluído com sucesso."));
        else if (selecao == QLatin1String("Alterados"))
            mostra(r, QStringLiteral(
                          "Sincronização dos produtos pendentes (retornados pelo Cadastro Inteligente) "
                          "concluída com sucesso."));
        else
            mostra(r, QStringLiteral("Saneamento dos produtos concluído com sucesso!"));
    } else if (!mensagemParada.isEmpty()) {
        mostra(r, mensagemParada);
    }

    const QStringList errosEstoque = gravadores.errosEstoque();
    // Only the first stock error is shown on screen; the full list goes to the log file together
    // with the product errors.
    if (!errosEstoque.isEmpty())
        mostra(r, errosEstoque.first());
    const QStringList erros = gravadores.errosProduto() + errosEstoque;
    if (!erros.isEmpty()) {
        const QString arquivo = PastaTrabalhoIMendes() + QStringLiteral("/sLogErro.txt");
        try {
            GravaArquivo(arquivo, erros);
            r.arquivos << arquivo;
        } catch (const std::exception &) {
        }
        // The advice to repeat with the pending option fits product errors only, since those rows
        // still carry the "P" that the failed update would have replaced.
        if (!gravadores.errosProduto().isEmpty())
            mostra(r, QStringLiteral(
                          "Não foi possível realizar o saneamento de alguns produtos. Por favor efetue "
                          "novamente o saneamento, marcando a opção \"Produtos com status Pendente\", para "
                          "sanear os produtos que não foram saneados."));
    }
    return r;
}

// Asks for the codes changed at the service, runs them as a batch and merges that result into its
// own. The check for returned products follows in every case, even when the list was empty or
// could not be fetched.
TResultadoIMendes TSaneamentoIMendes::Sincroniza(const QString &dataServidor)
{
    TResultadoIMendes r;
    const TEmitenteIMendes emitente = LeEmitenteIMendes(m_conexao);
    QStringList codigos;
    const QString erro = ConsultaAlteradosIMendes(m_conexao, emitente.cnpj, codigos);
    if (!erro.isEmpty()) {
        mostra(r, erro);
    } else if (!codigos.isEmpty()) {
        QStringList recusados;
        const TItensIMendes itens = ItensAlteradosIMendes(codigos, &recusados);
        // All or nothing: one refused code drops the whole list, and no product is sent.
        if (!recusados.isEmpty()) {
            mostra(r,
                   QStringLiteral("A resposta de produtos alterados do ") + kNomeServicoIMendes +
                       QStringLiteral(
                           " trouxe códigos inválidos e foi recusada; nenhum produto foi alterado.\r\r") +
                       recusados.join(QStringLiteral("\r")),
                   platform::MessageKind::Warning);
        } else {
            // The batch run takes its products from this member, so it must be set before the
            // call. It is emptied afterwards so that a later run by items does not reuse the old
            // list.
            sItens = itens;
            TResultadoIMendes s = Saneamento(QStringLiteral("Alterados"));
            r.concluido = s.concluido;
            r.requisicoes += s.requisicoes;
            r.produtosEnviados += s.produtosEnviados;
            r.mensagens.insert(r.mensagens.end(), s.mensagens.begin(), s.mensagens.end());
            r.arquivos << s.arquivos;
            shared::GravaParametro(m_conexao, QStringLiteral("IMENDES_SINCRONIZAR"), dataServidor,
                                   QStringLiteral("Data da última sincronização de produtos com a IMendes"));
        }
        sItens = {};
    }
    TResultadoIMendes h = Historico();
    // Only counts, messages and files are merged; whether the history step concluded does not
    // change `concluido`.
    r.requisicoes += h.requisicoes;
    r.mensagens.insert(r.mensagens.end(), h.mensagens.begin(), h.mensagens.end());
    r.arquivos << h.arquivos;
    return r;
}

// Handles the products the service gave back for a poor description: fetch them, have the service
// drop them, reset their status here, then write the list for the user. The order matters, because
// the local reset and the file depend on the service's confirmation.
TResultadoIMendes TSaneamentoIMendes::Historico()
{
    TResultadoIMendes r;
    const QString cnpj = LeEmitenteIMendes(m_conexao).cnpj;
    std::vector<TProdutoDevolvidoIMendes> devolvidos;
    const QByteArray pedido = "{" +
                              MembroJson(QStringLiteral("nomeServico"), QStringLiteral("HISTORICOACESSO")) +
                              ", " + MembroJson(QStringLiteral("dados"), cnpj) + "}";
    ++r.requisicoes;
    const QString erro = ConsultaHistoricoIMendes(pedido, devolvidos);
    // A failed request and an empty list both end quietly, without a message.
    if (!erro.isEmpty() || devolvidos.empty())
        return r;
    QStringList lista = {
        QStringLiteral("A descrição de alguns produtos é insuficiente, por isso não é possível retornar "
                       "os dados do ") +
            kNomeServicoIMendes +
            QStringLiteral(".\r\rPor favor, verifique e ajuste a descrição, para que fique melhor "
                           "especificada."),
        QString()};
    QList<QByteArray> ids;
    // Two numbers are in play: the list and the local update use the product's identifier, the
    // removal request uses the service's own id.
    for (const TProdutoDevolvidoIMendes &d : devolvidos) {
        lista << QString::number(d.idIdentificador) + QStringLiteral(" - ") + d.descricao;
        ids << "{\"id\": " + QByteArray::number(d.id) + "}";
    }
    // This object is sent as the text value of "dados" in the outer request, not as a nested
    // object.
    const QByteArray dados = "{\"cnpj\": " + TextoJson(cnpj) + ", \"produtos\": [" + ids.join(", ") + "]}";
    const QByteArray remocao = "{" +
                               MembroJson(QStringLiteral("nomeServico"), QStringLiteral("REMOVEDEVOLVIDOS")) +
                               ", " + MembroJson(QStringLiteral("dados"), QString::fromUtf8(dados)) + "}";
    ++r.requisicoes;
    // Without the exact answer "True" the local status stays as it is and no file is written.
    if (RemoveDevolvidosIMendes(remocao) != QLatin1String("True"))
        return r;
    try {
        platform::db::Transaction t(m_conexao);
        platform::db::Query q(m_conexao, &t);
        // A null status counts as not consulted, so the products can be selected again with that
        // option once their descriptions are improved.
        q.setSql(QStringLiteral("update tb_est_produto set STATUS_IMENDES = null, DATA_IMENDES = null "
                                "where ID_IDENTIFICADOR = :ID"));
        for (const TProdutoDevolvidoIMendes &d : devolvidos) {
            q.param(QStringLiteral("ID")).setInteger(d.idIdentificador);
            q.execute();
        }
        q.close();
        t.commit();
    } catch (const std::exception &) {
    }
    const QString arquivo = PastaTrabalhoIMendes() + QStringLiteral("/ProdutosDevolvidos.txt");
    try {
        // The introduction contains "\r\r" inside one entry. Joining, replacing and splitting
        // again turns it into separate lines, with an empty one between the two sentences.
        GravaArquivo(arquivo, QString(lista.join(QLatin1Char('\n')))
                                  .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                  .split(QLatin1Char('\n')));
        r.arquivos << arquivo;
    } catch (const std::exception &e) {
        mostra(r, QString::fromUtf8(e.what()), platform::MessageKind::Warning);
    }
    r.concluido = true;
    return r;
}

bool TSaneamentoIMendes::ExcluirTaxasNaoUsadas(platform::db::Connection &conexao,
                                               TResultadoIMendes *resultado)
{
    try {
        QStringList codigos;
        {
            // The codes are collected first and the query goes out of scope before any delete
            // touches the same table.
            platform::db::Query q(conexao, QStringLiteral("select id_cti from tb_taxa_uf where "
                                                          "substring(id_cti from 1 for 1) = 'C'"));
            for (q.open(); !q.eof(); q.next()) {
                const QString c = q.field(0).asString().trimmed();
                // Limits the clean-up to "C" followed by exactly two digits: "C07" is considered,
                // "C7" and "CAB" are left alone.
                if (c.size() == 3 && ApenasDigitos(c.mid(1)))
                    codigos << c;
            }
        }
        for (const QString &codigo : codigos) {
            platform::db::Query uso(conexao);
            // RDB$DATABASE supplies a single row, so the query returns one row when the code is in
            // use and none otherwise.
            uso.setSql(QStringLiteral(
                "select first 1 1 from RDB$DATABASE where exists (select 1 from tb_estoque where id_cti = "
                ":C) "
                "or exists (select 1 from tb_estoque where id_cti_cfe = :C) "
                "or exists (select 1 from tb_cfop_cst where TAXA_ICMS_NFE = :C or TAXA_ICMS_NFCE = :C)"));
            uso.param(QStringLiteral("C")).setString(codigo);
            uso.open();
            const bool usado = !uso.eof();
            uso.close();
            if (usado)
                continue;
            platform::db::Query del(conexao);
            del.setSql(QStringLiteral("delete from tb_taxa_uf where id_cti = :C"));
            del.param(QStringLiteral("C")).setString(codigo);
            del.execute();
        }
        return true;
    } catch (const std::exception &e) {
        const QString texto =
            QStringLiteral("Erro ao excluir taxas não utilizadas (Cadastro Inteligente).\r") +
            QString::fromUtf8(e.what());
        // The result is optional; the message is shown to the user with or without it.
        if (resultado)
            resultado->mensagens.push_back({texto, platform::MessageKind::Information});
        shared::MostraMensagem(texto, platform::MessageKind::Information);
        return false;
    }
}

} // namespace tavil::backoffice
