/*
 * Saves a product form's record in one transaction and reports the result as messages.
 * GravaProduto works on a copy of the record and lets Gravador write the product row, its
 * identifiers and their dependent rows in key order. A failed step leaves as a FalhaEtapa, which
 * GravaProduto turns into a rollback, an audit row and texts for the user. After the commit,
 * registraAposGravacao writes the logs that must not undo the save. Only then does the copy,
 * marked as freshly loaded, replace the caller's record.
 */
#include "backoffice/registrations/products/product_writer.h"

#include <algorithm>

#include <QRegularExpression>

#include "backoffice/registrations/products/product_identifier_rows.h"
#include "backoffice/registrations/products/product_tax_helpers.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/errors/fiscal_register_control.h"

namespace tavil::backoffice {

using gravacao_produto::bindInteiroOuNulo;
using gravacao_produto::bindTexto;
using gravacao_produto::bindValor;
using gravacao_produto::ehConflito;
using gravacao_produto::FalhaEtapa;
using gravacao_produto::TEtapaGravacaoProduto;
using gravacao_produto::TGravadorLinhasIdentificador;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

QString MensagemFalhaGravacao()
{
    return QStringLiteral("Não foi possível gravar os dados.\rEntre em contato com o suporte técnico.");
}

QString MensagemConflitoGravacao()
{
    return QStringLiteral(
        "Não foi possível gravar os dados.\r\rVerifique se outro usuário está alterando este "
        "cadastro e tente novamente.");
}

// Turns the placeholder barcode of a weighed product into its real code. For unit KG and
// identifier 57, "2000000" becomes "2000570". An empty result means either that the barcode stays
// as typed or that the identifier does not fit; `cabe` is false only in the second case and may be
// null.
QString CodigoBarrasPesado(const QString &codBarra, const QString &uniMedida, int idIdentificador, bool *cabe)
{
    if (cabe)
        *cabe = true;
    const QString un = uniMedida.trimmed().toUpper();
    if (un != QLatin1String("KG") && un != QLatin1String("KU"))
        return QString();
    // The placeholder is a "2", five zeros and a final "0". A code already generated, such as
    // "2000570", fails the test of the five zeros and is kept on later saves.
    if (codBarra.size() < 7 || !codBarra.startsWith(QLatin1Char('2')) ||
        codBarra.mid(1, 5) != QLatin1String("00000") || !codBarra.endsWith(QLatin1Char('0')))
        return QString();
    const QString codigo = CodigoProdutoPesado(idIdentificador);
    // The padding in CodigoProdutoPesado sets a minimum width and does not cut: identifier 123456
    // gives "21234560", eight characters, and is refused here.
    if (codigo.size() > 7) {
        if (cabe)
            *cabe = false;
        return QString();
    }
    return codigo;
}

QString CodigoProdutoPesado(int idIdentificador)
{
    return QStringLiteral("2") + QStringLiteral("%1").arg(idIdentificador, 5, 10, QLatin1Char('0')) +
           QStringLiteral("0");
}

namespace {

// Writes one record inside the transaction it is given and leaves commit and rollback to
// GravaProduto. It also changes the record as it goes, with new keys, generated barcodes and row
// states, so it must be given a copy that can be thrown away on failure.
class Gravador : public TEtapaGravacaoProduto
{
public:
    Gravador(TCadastroProduto &c, const TContextoGravacaoProduto &ctx, Transaction &tr)
        : TEtapaGravacaoProduto(c, ctx, tr), m_linhas(c, ctx, tr)
    {
    }

    // The net change in identifiers: plus one for each inserted, minus one for each deleted. Two
    // added and one removed give 1, which registraAposGravacao passes on to the register count.
    int contagemIdentificadores = 0;
    // The identifier of the last row handled, passed to the complementary steps; it stays 0 when
    // the record has no row.
    int ultimoIdentificador = 0;

    void gravaTudo()
    {
        const bool novo = m_c.novo();
        // The product row comes first, since for a new product it draws the ID_ESTOQUE that the
        // rows written afterwards refer to.
        gravaLinhaProduto(novo);
        if (m_c.servicoSelecionado())
            gravaServico(novo);
        else
            for (size_t i = 0; i < m_c.itens.size(); ++i)
                gravaItem(i);
        gravaLinhasDoProduto(novo);
        // These steps share the save's transaction, so an exception from one of them also undoes
        // the product and identifier rows written above.
        for (const auto &etapa : m_ctx.etapasComplementares)
            etapa(m_tr, m_c, ultimoIdentificador);
        auditaConsultaTributaria(novo);
    }

private:
    // The tax fields a user changed after a tax-rule query of the last goods row.
    void auditaConsultaTributaria(bool novo)
    {
        // The audit needs a state to compare with, so it is limited to existing goods whose loaded
        // record was handed over in the context.
        if (novo || !m_ctx.consultaTributaria || !m_ctx.comoCarregado || m_c.servicoSelecionado() ||
            m_c.itens.empty())
            return;
        const int ultimo = int(m_c.itens.size()) - 1;
        TItemProduto &item = m_c.itens[size_t(ultimo)];
        const QString &antes = item.statusImendesCarregado;
        // The last row qualifies when its status was filled and neither "A" nor "P" at load, is
        // "C" now, and its barcode has not changed. A row with another barcode is left out even if
        // its tax fields differ.
        if (antes.isEmpty() || antes == QLatin1String("A") || antes == QLatin1String("P") ||
            item.statusImendes != QLatin1String("C") || item.codBarra != item.codBarraCarregado ||
            item.idIdentificador <= 0)
            return;
        // AuditaAlteracoesIMendes looks at the record's current row, so the last row is made
        // current for the call and the user's row is put back right after it.
        const int atual = m_c.itemAtual;
        m_c.itemAtual = ultimo;
        const bool auditou = AuditaAlteracoesIMendes(m_con, &m_tr, *m_ctx.comoCarregado, m_c,
                                                     m_ctx.idFuncionario, m_ctx.build, m_ctx.taxasIguais);
        m_c.itemAtual = atual;
        if (!auditou)
            return;
        try {
            // GravaProduto later copies this "A" to statusImendesCarregado, so the next save of
            // the same record stops at the test above and does not audit the same query again.
            Query q = nova(QStringLiteral("update TB_EST_PRODUTO set STATUS_IMENDES = 'A', DATA_IMENDES = "
                                          "current_date where ID_IDENTIFICADOR = :ID"));
            q.param(QStringLiteral("ID")).setInteger(item.idIdentificador);
            q.execute();
            // The date is read from the database, so the record follows the server's clock, like
            // the row, and not the station's.
            Query d = nova(QStringLiteral("select current_date from RDB$DATABASE"));
            d.open();
            item.statusImendes = QStringLiteral("A");
            item.dataImendes = d.field(0).asDate();
        } catch (const DbError &) { // the mark is not needed for the save
        }
    }

    // Inserts or updates the TB_ESTOQUE row. One column list builds either statement, `liga` binds
    // the values, and an update goes through a comparison with the loaded row instead of writing
    // everything.
    void gravaLinhaProduto(bool novo)
    {
        auto &e = m_c.estoque;
        // This is true only for a new product sold by KG or KU; an existing one gives false
        // whatever its unit. The flag is kept in m_pesado because novoIdentificador needs the same
        // choice when it draws its key.
        const bool pesado = novo && (e.uniMedida.trimmed().toUpper() == QLatin1String("KG") ||
                                     e.uniMedida.trimmed().toUpper() == QLatin1String("KU"));
        m_pesado = pesado;
        // Each name serves as column and as parameter, and the update passes the list on to
        // atualizaAlterado. A column added here must also be bound in `liga`, which runs for both
        // the insert and the update.
        QStringList colunas{QStringLiteral("ID_GRUPO"),
                            QStringLiteral("ID_SUBGRUPO"),
                            QStringLiteral("DESCRICAO"),
                            QStringLiteral("UNI_MEDIDA"),
                            QStringLiteral("MARGEM_LB"),
                            QStringLiteral("POR_COMISSAO"),
                            QStringLiteral("ID_TIPOITEM"),
                            QStringLiteral("ID_CTI"),
                            QStringLiteral("ID_CTI_PART"),
                            QStringLiteral("ID_CTI_FCP"),
                            QStringLiteral("ID_CTI_CFE"),
                            QStringLiteral("GRADE_SERIE"),
                            QStringLiteral("PIS"),
                            QStringLiteral("COFINS"),
                            QStringLiteral("CST_PIS"),
                            QStringLiteral("CST_COFINS"),
                            QStringLiteral("CFOP"),
                            QStringLiteral("CFOP_NF"),
                            QStringLiteral("NAT_RECEITA"),
                            QStringLiteral("ALIQINTERNA"),
                            QStringLiteral("MARGEM_LB_ATAC"),
                            QStringLiteral("ID_MOTIVO_DESO"),
                            QStringLiteral("COD_ANVISA"),
                            QStringLiteral("PMC"),
                            QStringLiteral("MED_MOTIVO_ISENCAO"),
                            QStringLiteral("IRRF"),
                            QStringLiteral("COD_BENEF_CFOP"),
                            QStringLiteral("FRACIONADO"),
                            QStringLiteral("PRC_VENDA"),
                            QStringLiteral("PRC_ATACADO"),
                            QStringLiteral("QTD_ATACADO"),
                            QStringLiteral("TP_PRC_ATACADO"),
                            QStringLiteral("OBSERVACAO"),
                            QStringLiteral("INFCOMPLEMENTAR"),
                            QStringLiteral("ID_CTAPLA"),
                            QStringLiteral("CONTROLEESP"),
                            QStringLiteral("ID_FAVORITO"),
                            QStringLiteral("ID_CATEGORIA")};
        // The creation columns belong to the insert alone, so a later save cannot overwrite who
        // registered the product and when. PRC_CUSTO is missing from the update list because it
        // has its own statement further down.
        if (novo) {
            colunas << QStringLiteral("PRC_CUSTO") << QStringLiteral("DT_CADAST")
                    << QStringLiteral("HR_CADAST") << QStringLiteral("EMPCADASTRO")
                    << QStringLiteral("STATUS");
        } else {
            colunas << QStringLiteral("STATUS");
        }
        QString sql;
        if (novo) {
            // The key goes into the record before the insert, since `liga` and the later rows read
            // it from there.
            e.idEstoque = chaveNova(QStringLiteral("GEN_TB_ESTOQUE_ID"), pesado);
            QStringList marcadores;
            for (const auto &c : colunas)
                marcadores << QLatin1Char(':') + c;
            sql = QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, %1) values (:ID_ESTOQUE, %2)")
                      .arg(colunas.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", ")));
        } else {
            QStringList sets;
            for (const auto &c : colunas)
                sets << c + QStringLiteral(" = :") + c;
            sql = QStringLiteral("update TB_ESTOQUE set %1 where ID_ESTOQUE = :ID_ESTOQUE")
                      .arg(sets.join(QStringLiteral(", ")));
        }
        // The columns of the row as `e` holds them.
        const auto liga = [this](Query &q, const TProdutoEstoque &e) {
            // The parameter `e` hides the outer one on purpose: the lambda binds the current row
            // for one query and the loaded row for the other, so both pass through the same
            // trimming, rounding and null rules.
            q.param(QStringLiteral("ID_ESTOQUE")).setInteger(e.idEstoque);
            bindInteiroOuNulo(q, "ID_GRUPO", e.idGrupo);
            bindInteiroOuNulo(q, "ID_SUBGRUPO", e.idSubgrupo);
            q.param(QStringLiteral("DESCRICAO")).setString(e.descricao.trimmed());
            bindTexto(q, "UNI_MEDIDA", e.uniMedida);
            q.param(QStringLiteral("MARGEM_LB")).setCurrency(e.margemLb);
            q.param(QStringLiteral("POR_COMISSAO")).setCurrency(e.porComissao);
            bindInteiroOuNulo(q, "ID_TIPOITEM", e.idTipoItem, 0);
            bindTexto(q, "ID_CTI", e.idCti);
            bindTexto(q, "ID_CTI_PART", e.idCtiPart);
            bindTexto(q, "ID_CTI_FCP", e.idCtiFcp);
            bindTexto(q, "ID_CTI_CFE", e.idCtiCfe);
            q.param(QStringLiteral("GRADE_SERIE")).setString(e.gradeSerie);
            bindValor(q, "PIS", e.pis);
            bindValor(q, "COFINS", e.cofins);
            bindTexto(q, "CST_PIS", e.cstPis);
            bindTexto(q, "CST_COFINS", e.cstCofins);
            bindTexto(q, "CFOP", e.cfop);
            bindTexto(q, "CFOP_NF", e.cfopNf);
            bindTexto(q, "NAT_RECEITA", e.natReceita);
            q.param(QStringLiteral("ALIQINTERNA")).setCurrency(e.aliqInterna);
            q.param(QStringLiteral("MARGEM_LB_ATAC")).setCurrency(e.margemLbAtac);
            bindInteiroOuNulo(q, "ID_MOTIVO_DESO", e.idMotivoDeso);
            bindTexto(q, "COD_ANVISA", e.codAnvisa);
            q.param(QStringLiteral("PMC")).setCurrency(e.pmc);
            bindTexto(q, "MED_MOTIVO_ISENCAO", e.medMotivoIsencao);
            q.param(QStringLiteral("IRRF")).setCurrency(e.irrf);
            q.param(QStringLiteral("COD_BENEF_CFOP")).setInteger(e.codBenefCfop);
            // The constant is bound for the loaded row as well, so an update does not see this
            // column as changed.
            q.param(QStringLiteral("FRACIONADO")).setString(QStringLiteral("N"));
            // Prices are rounded to the configured decimals, and an absent price stays null
            // instead of becoming zero. With two decimals a loaded 9.999 and an untouched 9.999
            // both become 10.00, so rounding alone does not look like an edit.
            bindValor(q, "PRC_VENDA",
                      e.prcVenda ? std::optional<Currency>(e.prcVenda->rounded(casasPreco())) : std::nullopt);
            bindValor(q, "PRC_ATACADO",
                      e.prcAtacado ? std::optional<Currency>(e.prcAtacado->rounded(casasPreco()))
                                   : std::nullopt);
            bindValor(q, "QTD_ATACADO",
                      e.qtdAtacado ? std::optional<Currency>(e.qtdAtacado->rounded(casasQtde()))
                                   : std::nullopt);
            // The wholesale type has a meaning only beside a quantity above zero; otherwise null
            // is stored. A type outside 0 to 3 falls back to 0.
            if (e.qtdAtacado && *e.qtdAtacado > Currency(0))
                q.param(QStringLiteral("TP_PRC_ATACADO"))
                    .setInteger(e.tpPrcAtacado >= 0 && e.tpPrcAtacado <= 3 ? e.tpPrcAtacado : 0);
            else
                q.param(QStringLiteral("TP_PRC_ATACADO")).setNull();
            q.param(QStringLiteral("OBSERVACAO")).setTextBlob(e.observacao);
            bindTexto(q, "INFCOMPLEMENTAR", e.infComplementar);
            bindInteiroOuNulo(q, "ID_CTAPLA", e.idCtaPla);
            q.param(QStringLiteral("CONTROLEESP")).setInteger(e.controleEsp);
            bindInteiroOuNulo(q, "ID_FAVORITO", e.idFavorito);
            bindInteiroOuNulo(q, "ID_CATEGORIA", e.idCategoria);
            q.param(QStringLiteral("STATUS")).setString(e.status.isEmpty() ? QStringLiteral("A") : e.status);
        };
        try {
            Query q = nova(sql);
            liga(q, e);
            if (novo) {
                // `liga` does not know these insert-only parameters, so they are bound here. A new
                // row has nothing to compare with and is executed directly.
                q.param(QStringLiteral("PRC_CUSTO")).setCurrency(e.prcCusto);
                q.param(QStringLiteral("DT_CADAST")).setDate(e.dtCadastro);
                q.param(QStringLiteral("HR_CADAST")).setTime(e.hrCadastro);
                bindTexto(q, "EMPCADASTRO", e.empCadastro);
                q.execute();
                return;
            }
            // Only what the user changed since the load is written: a column another station changed
            // meanwhile (a till's last sale) keeps its value, and the row is left alone when nothing of it
            // changed. A till's recording may hold the row: the save waits its turn.
            Query antes = nova(sql);
            // An existing product must carry its loaded row here. It is bound to a second query
            // with the same statement, and the key is then set again so that both queries name the
            // same record.
            liga(antes, *m_c.carregado);
            antes.param(QStringLiteral("ID_ESTOQUE")).setInteger(e.idEstoque);
            atualizaAlterado(q, &antes, QStringLiteral("TB_ESTOQUE"), QStringLiteral("ID_ESTOQUE"), colunas,
                             nomeDoProduto());
            // The cost is written only when the user changed it, so a cost stored by someone else
            // in the meantime survives a save that did not touch it.
            if (e.prcCusto != m_c.carregado->prcCusto) {
                Query c = nova(QStringLiteral(
                    "update TB_ESTOQUE set PRC_CUSTO = :PRC_CUSTO where ID_ESTOQUE = :ID_ESTOQUE"));
                c.param(QStringLiteral("PRC_CUSTO")).setCurrency(e.prcCusto);
                c.param(QStringLiteral("ID_ESTOQUE")).setInteger(e.idEstoque);
                executaNaVez(c, nomeDoProduto());
            }
        } catch (const DbError &err) {
            // Errors of the product row go to erroPrincipal, which GravaProduto puts before
            // erroLinha when it picks the text for the audit. The conflict flag decides which
            // message the user gets.
            FalhaEtapa f;
            f.erroPrincipal = err.message();
            f.conflito = ehConflito(err);
            throw f;
        }
    }

    // Draws a key, inserts the identifier under the current product and counts it. The product row
    // must already be stored, because its ID_ESTOQUE goes into the insert.
    int novoIdentificador()
    {
        const int id = chaveNova(QStringLiteral("GEN_TB_EST_IDENTIFICADOR_ID"), m_pesado);
        etapaLinha([&] {
            Query q = nova(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) "
                                          "values (:ID_IDENTIFICADOR, :ID_ESTOQUE)"));
            q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(id);
            q.param(QStringLiteral("ID_ESTOQUE")).setInteger(m_c.estoque.idEstoque);
            q.execute();
        });
        ++contagemIdentificadores;
        return id;
    }

    // Without a loaded row the price counts as changed, which gives a new product its first
    // history row. atacadoAlterado answers the opposite in that case.
    bool precoAlterado() const { return !m_c.carregado || m_c.estoque.prcVenda != m_c.carregado->prcVenda; }
    bool atacadoAlterado() const
    {
        return m_c.carregado && m_c.estoque.prcAtacado != m_c.carregado->prcAtacado;
    }

    // Adds one price history row when the sale price changed. gravaItem calls it for each row that
    // is not merely loaded, so three changed rows of one product write three history rows with the
    // same ID_ESTOQUE.
    void gravaHistoricoPreco()
    {
        if (!precoAlterado())
            return;
        const int id = chaveNova(QStringLiteral("GEN_TB_EST_PRC_VEN_HISTORICO_ID"), false);
        try {
            QString cnpj;
            {
                // The inner block ends this query before the insert below is prepared. Only the
                // first issuer row is read, and without one the CNPJ stays empty.
                Query q = nova(QStringLiteral("select CNPJ from TB_EMITENTE"));
                q.open();
                if (!q.eof())
                    cnpj = q.field(0).asString();
            }
            cnpj.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            Query q = nova(QStringLiteral(
                "insert into TB_EST_PRC_VENDA_HISTORICO (ID, PRC_ANTERIOR, PRC_NOVO, CNPJ, ID_ESTOQUE, "
                "NOME_USUARIO) "
                "values (:ID, :PRC_ANTERIOR, :PRC_NOVO, :CNPJ, :ID_ESTOQUE, (select first 1 NOME from "
                "TB_FUNCIONARIO where ID_FUNCIONARIO = :ID_FUNCIONARIO))"));
            q.param(QStringLiteral("ID")).setInteger(id);
            bindValor(q, "PRC_ANTERIOR", m_c.carregado ? m_c.carregado->prcVenda : std::nullopt);
            bindValor(q, "PRC_NOVO", m_c.estoque.prcVenda);
            q.param(QStringLiteral("CNPJ")).setString(cnpj);
            q.param(QStringLiteral("ID_ESTOQUE")).setInteger(m_c.estoque.idEstoque);
            q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(m_ctx.idFuncionario);
            q.execute();
        } catch (const DbError &err) {
            FalhaEtapa f;
            f.erroPrincipal = err.message();
            f.conflito = ehConflito(err);
            throw f;
        }
    }

    // Queues the new prices for the other companies, one row for each active one. It acts only on
    // an existing product whose sale or wholesale price changed, so other edits do not reach
    // TB_MULTIEMP_ALTERACAO.
    void gravaMultiEmpresa(int idIdentificador, const QString &codBarra, const QString &referencia,
                           const QString &ncm)
    {
        if (!m_ctx.multiEmpresaEstoque || m_c.novo() || !(precoAlterado() || atacadoAlterado()))
            return;
        etapaLinha([&] {
            // The other companies of the group; an installation without the table has none.
            if (shared::ProcuraTabela(QStringLiteral("TB_MULTI_EMPRESA")) != 1)
                return;
            Query empresas =
                nova(QStringLiteral("select ID_EMPRESA from TB_MULTI_EMPRESA where ATIVO = 'A'"));
            // The keys are collected and the cursor closed before the inserts start, so nothing is
            // written while the select is still being read.
            std::vector<int> ids;
            for (empresas.open(); !empresas.eof(); empresas.next())
                ids.push_back(empresas.field(0).asInteger());
            empresas.close();
            for (int empresa : ids) {
                Query q = nova(QStringLiteral(
                    "insert into TB_MULTIEMP_ALTERACAO (ID_EMP_ALT, ID_IDENTIFICADOR, ID_EMPRESA, DESCRICAO, "
                    "COD_BARRA, REFERENCIA, COD_NCM, PRC_ATACADO, PRC_VENDA, STATUS, TIPO) values (next "
                    "value for "
                    "GEN_TB_MULTIEMP_ALTERACAO_ID, :ID_IDENTIFICADOR, :ID_EMPRESA, :DESCRICAO, :COD_BARRA, "
                    ":REFERENCIA, :COD_NCM, :PRC_ATACADO, :PRC_VENDA, null, 'E')"));
                q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
                q.param(QStringLiteral("ID_EMPRESA")).setInteger(empresa);
                q.param(QStringLiteral("DESCRICAO")).setString(m_c.estoque.descricao);
                bindTexto(q, "COD_BARRA", codBarra);
                bindTexto(q, "REFERENCIA", referencia);
                bindTexto(q, "COD_NCM", ncm);
                // An unchanged price is sent as null so the two can be told apart: when the sale
                // price goes from 10 to 12 and wholesale stays, the row has PRC_VENDA 12 and
                // PRC_ATACADO null.
                bindValor(q, "PRC_ATACADO", atacadoAlterado() ? m_c.estoque.prcAtacado : std::nullopt);
                bindValor(q, "PRC_VENDA", precoAlterado() ? m_c.estoque.prcVenda : std::nullopt);
                q.execute();
            }
        });
    }

    // A service has a single identifier and no goods row. An identifier is created for a new
    // product, and also for an existing one whose service part has none yet.
    void gravaServico(bool novo)
    {
        auto &s = m_c.servico;
        if (novo || s.idIdentificador == 0)
            s.idIdentificador = novoIdentificador();
        ultimoIdentificador = s.idIdentificador;
        // The ISS rate comes from the chosen tax rate and not from the form; it stays zero when
        // ID_CTI matches no row.
        Currency iss;
        {
            Query t = nova(QStringLiteral("select ISS from TB_TAXA_UF where ID_CTI = :ID_CTI"));
            t.param(QStringLiteral("ID_CTI")).setString(m_c.estoque.idCti);
            t.open();
            if (!t.eof())
                iss = t.field(0).asCurrency();
        }
        etapaLinha([&] {
            // Matching on the identifier lets one statement cover both the first save and later
            // ones.
            Query q = nova(QStringLiteral("update or insert into TB_EST_SERVICO (ID_IDENTIFICADOR, COD_LST, "
                                          "ISS_ALIQ, COD_NBS, CST, CNAE, "
                                          "REFERENCIA) values (:ID_IDENTIFICADOR, :COD_LST, :ISS_ALIQ, "
                                          ":COD_NBS, :CST, :CNAE, :REFERENCIA) "
                                          "matching (ID_IDENTIFICADOR)"));
            q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(s.idIdentificador);
            bindTexto(q, "COD_LST", s.codLst);
            q.param(QStringLiteral("ISS_ALIQ")).setCurrency(iss);
            bindTexto(q, "COD_NBS", s.codNbs);
            bindTexto(q, "CST", s.cst);
            bindTexto(q, "CNAE", s.cnae);
            bindTexto(q, "REFERENCIA", s.referencia);
            q.execute();
        });
        gravaHistoricoPreco();
        // A service has neither barcode nor NCM, so both are passed empty and only the reference
        // is sent.
        gravaMultiEmpresa(s.idIdentificador, QString(), s.referencia, QString());
    }

    // Writes one goods row by its state: Incluida gets an identifier and an insert, Alterada an
    // update, Excluida a delete. The order matters: the identifier comes before whatever refers to
    // it, and when a row is removed the identifier goes after the goods row and its balance log.
    void gravaItem(size_t indice)
    {
        TItemProduto &item = m_c.itens[indice];
        // Taken by position, because the promotional price further down is saved only for the row
        // that is current on the form.
        const bool ehAtualNoOk = int(indice) == m_c.itemAtual;
        if (item.estado == EstadoLinha::Incluida) {
            item.idIdentificador = novoIdentificador();
            m_linhas.gravaFotosPendentes(item);
        }
        const int id = item.idIdentificador;
        ultimoIdentificador = id;
        if (item.estado == EstadoLinha::Excluida)
            etapaLinha(
                [&] { executa(QStringLiteral("delete from TB_E2_SIS where ID_IDENTIFICADOR = :ID"), id); });
        // Without a grid the two levels mean nothing and are cleared. A loaded row is then raised
        // to Alterada, so a product without a grid has its goods row written on each save, while
        // an untouched grid row is skipped.
        if (!m_c.grade()) {
            item.idNivel1 = item.idNivel2 = 0;
            item.descNivel1.clear();
            item.descNivel2.clear();
            if (item.estado == EstadoLinha::Carregada)
                item.estado = EstadoLinha::Alterada;
        }
        if (item.estado == EstadoLinha::Incluida || item.estado == EstadoLinha::Alterada) {
            // This has to follow the creation of the identifier, whose number becomes part of the
            // barcode, and come before gravaLinhaBens, which receives the item with its final
            // code.
            bool cabe = true;
            const QString pesado = CodigoBarrasPesado(item.codBarra, m_c.estoque.uniMedida, id, &cabe);
            if (!cabe) {
                // Identifiers above 99999 do not fit the five digits. The save stops here with a
                // message of its own, and the transaction is rolled back instead of storing the
                // placeholder.
                FalhaEtapa f;
                f.erroLinha = QStringLiteral("Código de barras de produto pesado acima de sete dígitos.");
                f.mensagemPropria = QStringLiteral("Não é possível gerar o código de barras do produto "
                                                   "pesado: o identificador %1 tem mais de cinco "
                                                   "dígitos.\rInforme outro código de barras.")
                                        .arg(id);
                f.tipoPropria = MessageKind::Warning;
                throw f;
            }
            if (!pesado.isEmpty())
                item.codBarra = pesado;
        }
        // The quantity is written as a difference, so movements made since the load are kept.
        // Loaded 10, typed 12, and 3 sold meanwhile: the row holds 7, gets +2 and ends at 9, where
        // writing 12 would lose the sale.
        if (item.estado == EstadoLinha::Alterada && item.qtdAtual != item.qtdAtualCarregada) {
            etapaLinha([&] {
                Query q =
                    nova(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = QTD_ATUAL + :QTD_ITEM where "
                                        "ID_IDENTIFICADOR = :ID_IDENTIFICADOR"));
                q.param(QStringLiteral("QTD_ITEM")).setCurrency(item.qtdAtual - item.qtdAtualCarregada);
                q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(id);
                executaNaVez(q, nomeDoProduto());
            });
        }
        if (item.estado != EstadoLinha::Carregada)
            gravaHistoricoPreco();
        // Runs after the barcode has been settled, since the item goes to gravaLinhaBens as it
        // stands. For a removed row the per-company rows are deleted before the goods row itself.
        etapaLinha([&] {
            switch (item.estado) {
            case EstadoLinha::Incluida:
                m_linhas.gravaLinhaBens(item, true);
                break;
            case EstadoLinha::Alterada:
                m_linhas.gravaLinhaBens(item, false);
                break;
            case EstadoLinha::Excluida:
                executa(QStringLiteral("delete from TB_EST_PRODUTO_EMPRESA where ID_IDENTIFICADOR = :ID"),
                        id);
                executa(QStringLiteral("delete from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID"), id);
                break;
            case EstadoLinha::Carregada:
                break;
            }
        });
        // The goods row keeps a copy of the main photo added before the product existed.
        for (const auto &foto : item.fotosPendentes) {
            // Only the main photo is copied, and a removed row no longer has a goods row to hold
            // it. The copy is an update, so it has to run after the switch above has inserted the
            // row.
            if (!foto.principal || item.estado == EstadoLinha::Excluida)
                continue;
            etapaLinha([&] {
                Query q = nova(
                    QStringLiteral("update TB_EST_PRODUTO set FOTO = :FOTO where ID_IDENTIFICADOR = :ID"));
                q.param(QStringLiteral("FOTO")).setBlob(foto.foto);
                q.param(QStringLiteral("ID")).setInteger(id);
                q.execute();
            });
        }
        gravaMultiEmpresa(id, item.codBarra, item.referencia, item.codNcm);
        // The average cost is stored as typed and not as a difference, and only when it moved from
        // the loaded figure.
        if (item.estado == EstadoLinha::Alterada && item.prcMedio != item.prcMedioCarregado) {
            etapaLinha([&] {
                Query q = nova(QStringLiteral("update TB_EST_PRODUTO set PRC_MEDIO = :PRC_MEDIO where "
                                              "ID_IDENTIFICADOR = :ID_IDENTIFICADOR"));
                q.param(QStringLiteral("PRC_MEDIO")).setCurrency(item.prcMedio);
                q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(id);
                executaNaVez(q, nomeDoProduto());
            });
        }
        m_linhas.gravaSimilares(item);
        m_linhas.gravaLotes(item);
        // The identifier is deleted near the end, once its goods row is gone, and the counter
        // drops by one to match.
        if (item.estado == EstadoLinha::Excluida) {
            etapaLinha([&] {
                executa(QStringLiteral("delete from TB_EST_SALDO_ALTERADO where ID_IDENTIFICADOR = :ID"), id);
                executa(QStringLiteral("delete from TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = :ID"), id);
            });
            --contagemIdentificadores;
        }
        if (ehAtualNoOk && item.estado != EstadoLinha::Excluida)
            m_linhas.gravaPrecoPromocional(item);
        if (m_c.serial())
            m_linhas.gravaSeriais(item);
    }

    // Writes the rows kept per product and not per identifier: the additional texts, the preferred
    // supplier and the indexed price.
    void gravaLinhasDoProduto(bool novo)
    {
        const auto &e = m_c.estoque;
        const int id = e.idEstoque;
        etapaLinha([&] {
            Query existe =
                nova(QStringLiteral("select count(*) from TB_EST_ADICIONAL where ID_ESTOQUE = :ID"));
            existe.param(QStringLiteral("ID")).setInteger(id);
            existe.open();
            // An existing row is updated even with blank texts, which is how the user clears them.
            // When there is no row, two blank texts do not create one.
            const bool temLinha = existe.field(0).asInteger() > 0;
            existe.close();
            if (temLinha || !e.adicional1.trimmed().isEmpty() || !e.adicional2.trimmed().isEmpty()) {
                Query q = nova(
                    temLinha ? QStringLiteral("update TB_EST_ADICIONAL set ADICIONAL1 = :ADICIONAL1, "
                                              "ADICIONAL2 = :ADICIONAL2 where ID_ESTOQUE = :ID_ESTOQUE")
                             : QStringLiteral("insert into TB_EST_ADICIONAL (ID_ESTOQUE, ADICIONAL1, "
                                              "ADICIONAL2) values (:ID_ESTOQUE, :ADICIONAL1, :ADICIONAL2)"));
                q.param(QStringLiteral("ID_ESTOQUE")).setInteger(id);
                q.param(QStringLiteral("ADICIONAL1")).setString(e.adicional1);
                q.param(QStringLiteral("ADICIONAL2")).setString(e.adicional2);
                q.execute();
            }
            // The supplier is replaced and not updated: the product's rows are deleted and at most
            // the preferred one is inserted again. With no preferred supplier the product ends up
            // without any. A new product has nothing to delete.
            if (!novo)
                executa(QStringLiteral("delete from TB_EST_FORNECEDOR where ID_ESTOQUE = :ID"), id);
            if (e.idFornecedorPreferencial > 0) {
                Query q =
                    nova(QStringLiteral("insert into TB_EST_FORNECEDOR (ID_ESTOQUE, ID_FORNEC, PREFERENCIAL) "
                                        "values (:ID_ESTOQUE, :ID_FORNEC, 1)"));
                q.param(QStringLiteral("ID_ESTOQUE")).setInteger(id);
                q.param(QStringLiteral("ID_FORNEC")).setInteger(e.idFornecedorPreferencial);
                q.execute();
            }
            // The indexed price follows the same replace pattern, so a prcDolar of zero simply
            // leaves the product without a row.
            executa(QStringLiteral("delete from TB_EST_INDEXADOR where ID_ESTOQUE = :ID"), id);
            if (e.prcDolar > Currency(0)) {
                Query q = nova(
                    QStringLiteral("insert into TB_EST_INDEXADOR (ID_ESTOQUE, ID_INDEXADOR, VALOR) values "
                                   "(:ID_ESTOQUE, 1, :VALOR)"));
                q.param(QStringLiteral("ID_ESTOQUE")).setInteger(id);
                q.param(QStringLiteral("VALOR")).setCurrency(e.prcDolar);
                q.execute();
            }
        });
    }

    // A setting outside 0 to 4 is pulled to the nearest limit, so -1 rounds to whole numbers and 6
    // to four decimals.
    int casasPreco() const { return std::clamp(m_ctx.casasDecimaisPreco, 0, 4); }
    int casasQtde() const { return std::clamp(m_ctx.casasDecimaisQtde, 0, 4); }

    // Shares the record, context and transaction with this class, so its rows commit or roll back
    // with the rest and it sees the identifiers assigned here.
    TGravadorLinhasIdentificador m_linhas;
    // Set by gravaLinhaProduto, which gravaTudo runs before any identifier is created.
    bool m_pesado = false;
};

// Four fixed decimals guarantee a point in the text, so the pattern strips only zeros after it:
// 12.5000 becomes "12.5" and 10.0000 becomes "10", with the zero of the ten kept.
QString textoQuantidade(Currency c)
{
    return QString::number(c.toDouble(), 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// The rows that follow a saved product: the description audit, the register keys, the stock-change log and
// the register count. Each failure is reported and the next step goes on.
void registraAposGravacao(const TCadastroProduto &antes, const TCadastroProduto &gravado,
                          const TContextoGravacaoProduto &ctx, bool controleRegistrosOk, int contagem,
                          TResultadoGravacao &r)
{
    Connection &con = *ctx.conexao;
    // The row states decide what is logged, so this must run before GravaProduto resets them to
    // Carregada. `antes` and `gravado` must hold the same rows in the same order, because they are
    // paired by index.
    const bool novo = antes.novo();
    if (!novo && antes.carregado && antes.estoque.descricao != antes.carregado->descricao)
        shared::RegistraAuditoria(con,
                                  QStringLiteral("Descrição ") + antes.carregado->descricao +
                                      QStringLiteral(" -> ") + antes.estoque.descricao,
                                  ctx.build, 11, ctx.idFuncionario, true);
    auto &ultimo = UltimoProdutoGravado();
    ultimo.idTipoItem = gravado.estoque.idTipoItem;
    ultimo.cfopNf = gravado.estoque.cfopNf;
    if (gravado.servicoSelecionado()) {
        if (novo || antes.servico.evidencia)
            shared::TrataChavePAF(&con, QStringLiteral("E2"), gravado.servico.idIdentificador,
                                  shared::kModoGrava);
    } else {
        for (size_t i = 0; i < antes.itens.size(); ++i) {
            const TItemProduto &a = antes.itens[i];
            const TItemProduto &g = gravado.itens[i];
            if (a.estado != EstadoLinha::Excluida &&
                (novo || a.evidencia || a.estado == EstadoLinha::Incluida))
                shared::TrataChavePAF(&con, QStringLiteral("E2"), g.idIdentificador, shared::kModoGrava);
            if (a.estado == EstadoLinha::Excluida)
                continue;
            // For a new product the comparison is with zero, so one created without stock or cost
            // leaves no log row. For an existing product it is with the values as loaded.
            const bool qtdMudou = novo ? a.qtdAtual != Currency(0) : a.qtdAtual != a.qtdAtualCarregada;
            const bool custoMudou = novo ? a.prcMedio != Currency(0) : a.prcMedio != a.prcMedioCarregado;
            if (!qtdMudou && !custoMudou)
                continue;
            // A row added to an existing product had no stock before, so a positive loaded
            // quantity is replaced by zero.
            Currency saldoAntigo = novo ? Currency(0) : a.qtdAtualCarregada;
            if (a.estado == EstadoLinha::Incluida && saldoAntigo > Currency(0))
                saldoAntigo = Currency(0);
            // When only the cost changed, both balances are logged as zero, and the average cost
            // and the CUSTO mark carry the information.
            const bool soCusto = !qtdMudou;
            try {
                Query q(
                    con,
                    QStringLiteral(
                        "insert into TB_EST_SALDO_ALTERADO (ID, ID_IDENTIFICADOR, SALDO_ANTIGO, SALDO_NOVO, "
                        "PRC_MEDIO, ID_FUNCIONARIO, CUSTO_MED_ALTERADO) values (0, :ID, :ANTIGO, :NOVO, "
                        ":PRC_MEDIO, :FUNC, :CUSTO)"));
                q.param(QStringLiteral("ID")).setInteger(g.idIdentificador);
                q.param(QStringLiteral("ANTIGO")).setCurrency(soCusto ? Currency(0) : saldoAntigo);
                q.param(QStringLiteral("NOVO")).setCurrency(soCusto ? Currency(0) : a.qtdAtual);
                q.param(QStringLiteral("PRC_MEDIO")).setCurrency(a.prcMedio);
                q.param(QStringLiteral("FUNC")).setInteger(ctx.idFuncionario);
                // The mark is "S" only for a changed cost above zero; a cost changed to zero is
                // logged as "N".
                q.param(QStringLiteral("CUSTO"))
                    .setString(custoMudou && a.prcMedio > Currency(0) ? QStringLiteral("S")
                                                                      : QStringLiteral("N"));
                q.execute();
                // A refused audit is raised as a DbError so that it ends in the same warning as a
                // failed insert. The catch sits inside the loop, so the following rows still get
                // their log.
                if (!shared::RegistraAuditoria(
                        con,
                        QString::number(g.idIdentificador) + QStringLiteral(" - ") +
                            gravado.estoque.descricao + QStringLiteral(" -> Qtd anterior = ") +
                            textoQuantidade(novo ? Currency(0) : a.qtdAtualCarregada) +
                            QStringLiteral(" / Nova Qtd = ") + textoQuantidade(a.qtdAtual),
                        ctx.build, 6, ctx.idFuncionario, true))
                    throw DbError(QStringLiteral("audit"));
            } catch (const DbError &) {
                r.avisosPosGravacao << QStringLiteral(
                    "Não foi possível gravar no controle de alterações de saldo de estoque.");
            }
        }
        // The cenq remembered is that of the last row in the list; a service leaves the earlier
        // one in place.
        if (!gravado.itens.empty())
            ultimo.cenq = gravado.itens.back().cenq;
    }
    // The count is negative when more identifiers were removed than added. It is applied only if
    // the check made before the save succeeded, and skipped when the net change is zero.
    if (contagem != 0 && controleRegistrosOk)
        shared::ControlaRegistrosPAF(&con, QStringLiteral("PX"), contagem, shared::kModoGrava);
}

} // namespace

// Runs the whole save and reports through the result instead of throwing for a failed step. On
// failure `cadastro` is exactly as the caller passed it; on success it holds the stored state,
// with its new keys, and can be saved again.
TResultadoGravacao GravaProduto(TCadastroProduto &cadastro, const TContextoGravacaoProduto &ctx)
{
    TResultadoGravacao r;
    Connection &con = *ctx.conexao;
    // The register is checked before anything is written, because the save itself changes the
    // number of identifiers. The answer is kept for the update after the commit.
    const bool controleRegistrosOk =
        shared::ControlaRegistrosPAF(&con, QStringLiteral("PX"), 0, shared::kModoConfere);

    TCadastroProduto trabalho = cadastro; // the record changes only when the save succeeds
    platform::db::TransactionOptions opcoes;
    // The transaction waits for a row held by another station instead of failing at once, but only
    // up to the limit. A wait of zero or less in the context means the shared default.
    opcoes.wait = true;
    opcoes.lockTimeout = ctx.esperaBloqueioSegundos > 0 ? ctx.esperaBloqueioSegundos : shared::EsperaTravaSegundos();
    Transaction tr(con, opcoes);
    int contagem = 0;
    try {
        Gravador g(trabalho, ctx, tr);
        // Both catches turn other errors into a FalhaEtapa, so that rollback, audit and messages
        // are handled in one place below.
        try {
            g.gravaTudo();
        } catch (const DbError &err) { // an unexpected error of a step without its own handling
            FalhaEtapa f;
            f.erroPrincipal = err.message();
            f.conflito = ehConflito(err);
            throw f;
        } catch (const std::exception &err) {
            FalhaEtapa f;
            f.erroPrincipal = QString::fromUtf8(err.what());
            throw f;
        }
        // Copied out because Gravador is gone by the time registraAposGravacao needs the number.
        contagem = g.contagemIdentificadores;
        try {
            // The commit can fail too, and is reported like a failed step, including the
            // distinction between a conflict and other errors.
            tr.commit();
        } catch (const DbError &err) {
            FalhaEtapa f;
            f.erroPrincipal = err.message();
            f.conflito = ehConflito(err);
            throw f;
        }
    } catch (const FalhaEtapa &f) {
        // The rollback comes before the audit row, which is written through the connection and not
        // through `tr`, so the error text does not vanish with the failed save. An error of the
        // rollback itself is dropped to keep the first cause as the one reported.
        try {
            if (tr.isActive())
                tr.rollback();
        } catch (const DbError &) {
        }
        r.sucesso = false;
        r.erroPrincipal = f.erroPrincipal;
        r.erroLinha = f.erroLinha;
        r.conflito = f.conflito;
        if (!f.mensagemPropria.isEmpty())
            r.mensagens.push_back({f.mensagemPropria, f.tipoPropria});
        // Every failure leaves its text in the audit, also those of the identifier's rows.
        const QString auditoria = !f.erroPrincipal.isEmpty() ? f.erroPrincipal : f.erroLinha;
        if (!auditoria.isEmpty())
            shared::RegistraAuditoria(con, auditoria, ctx.build, shared::kAuditoriaErro, ctx.idFuncionario,
                                      true);
        // A row another station held past the wait is said as such, never as another user's edit.
        if (!f.emUso)
            r.mensagens.push_back(
                {f.conflito ? MensagemConflitoGravacao() : MensagemFalhaGravacao(), MessageKind::Warning});
        // Database errors containing either of these texts are also shown word for word, after the
        // general message.
        if (f.erroPrincipal.contains(QLatin1String("MULTIEMPRESA")) ||
            f.erroPrincipal.contains(QLatin1String("CENTRAL DE COMPARTILHAMENTO")))
            r.mensagens.push_back({f.erroPrincipal, MessageKind::Error});
        return r;
    }

    r.sucesso = true;
    // From here on the product is stored: a failed log adds a warning to the result, but `sucesso`
    // stays true.
    registraAposGravacao(trabalho, trabalho, ctx, controleRegistrosOk, contagem, r);
    // The record now is the stored product.
    std::vector<TItemProduto> itens;
    // The position has to be worked out again because removed rows drop out. With rows 0, 1 and 2,
    // row 0 removed and row 2 current, the new position is 1; if the current row itself was
    // removed, it is 0.
    int atual = 0;
    for (size_t i = 0; i < trabalho.itens.size(); ++i) {
        TItemProduto item = trabalho.itens[i];
        if (item.estado == EstadoLinha::Excluida)
            continue;
        if (int(i) == trabalho.itemAtual)
            atual = int(itens.size());
        // The stored values become the new baseline. Without this a second save from the same form
        // would add the same quantity difference again and repeat the stock log.
        item.estado = EstadoLinha::Carregada;
        item.qtdAtualCarregada = item.qtdAtual;
        item.prcMedioCarregado = item.prcMedio;
        item.codBarraCarregado = item.codBarra;
        item.statusImendesCarregado = item.statusImendes;
        item.evidencia = false;
        item.fotosPendentes.clear();
        // Lots, serials and similar products follow the same rule as the rows: removed ones leave
        // the list and the others count as loaded, so the next save does not repeat their inserts
        // and deletes.
        std::erase_if(item.lotes, [](const TLoteProduto &l) { return l.estado == EstadoLinha::Excluida; });
        for (auto &l : item.lotes)
            l.estado = EstadoLinha::Carregada;
        std::erase_if(item.seriais,
                      [](const TSerialProduto &s) { return s.estado == EstadoLinha::Excluida; });
        for (auto &s : item.seriais)
            s.estado = EstadoLinha::Carregada;
        std::erase_if(item.similares,
                      [](const TSimilarProduto &s) { return s.estado == EstadoLinha::Excluida; });
        for (auto &s : item.similares)
            s.estado = EstadoLinha::Carregada;
        itens.push_back(std::move(item));
    }
    trabalho.itens = std::move(itens);
    trabalho.itemAtual = atual;
    trabalho.servico.evidencia = false;
    // The saved row is now the one that later changes are measured against, so an unchanged price
    // writes no second history row.
    trabalho.carregado = trabalho.estoque;
    cadastro = std::move(trabalho);
    // Saves started in another way succeed without this message; the caller sees that in
    // `sucesso`.
    if (ctx.origem == OrigemGravacao::Ok)
        r.mensagens.push_back({QStringLiteral("Dados gravados com sucesso."), MessageKind::Information});
    return r;
}

} // namespace tavil::backoffice
