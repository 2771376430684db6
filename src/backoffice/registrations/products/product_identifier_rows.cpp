/*
 * Writes the table rows that belong to one product identifier: photos, goods row, similar
 * products, lots, serials and promotional price. The item must arrive with idIdentificador already
 * set, because the inserts carry it as their link to the product. For similars, lots and serials
 * the estado of each in-memory row picks the statement, and new keys are put back into that row.
 * Those three methods turn a DbError into a FalhaEtapa with a message of their own, while photos
 * and the promotional price run their statements inside etapaLinha.
 */
#include "backoffice/registrations/products/product_identifier_rows.h"

#include <QRegularExpression>

#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice::gravacao_produto {

using platform::Currency;
using platform::db::DbError;
using platform::db::Query;

// Inserts only: each pending photo gets a new key and a row of its own. The list is not emptied
// here, so calling this twice with the same item would store the photos twice under different
// keys.
void TGravadorLinhasIdentificador::gravaFotosPendentes(const TItemProduto &item)
{
    for (const auto &foto : item.fotosPendentes) {
        const int idFoto = chaveNova(QStringLiteral("GEN_TB_EST_FOTO_ID"), false);
        etapaLinha([&] {
            Query q =
                nova(QStringLiteral("insert into TB_EST_FOTO (ID, ID_IDENTIFICADOR, PRINCIPAL, FOTO) values "
                                    "(:ID, :ID_IDENTIFICADOR, :PRINCIPAL, :FOTO)"));
            q.param(QStringLiteral("ID")).setInteger(idFoto);
            q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(item.idIdentificador);
            q.param(QStringLiteral("PRINCIPAL")).setInteger(foto.principal ? 1 : 0);
            q.param(QStringLiteral("FOTO")).setBlob(foto.foto);
            q.execute();
        });
    }
}

// One list of column names builds both statements, and each parameter is named after its column:
// CF becomes ":CF" in the insert and "CF = :CF" in the update. A new column therefore needs an
// entry in the list and a value bound below; the order of the binds does not matter, because they
// go by name.
void TGravadorLinhasIdentificador::gravaLinhaBens(TItemProduto &item, bool insere)
{
    static const char *const colunas[] = {"DESC_CMPL",
                                          "REFERENCIA",
                                          "QTD_MINIM",
                                          "PESO",
                                          "PESO_LIQ",
                                          "CF",
                                          "CST",
                                          "ORIGEM",
                                          "CST_CFE",
                                          "COD_NCM",
                                          "CSOSN",
                                          "CSOSN_CFE",
                                          "ID_NIVEL1",
                                          "ID_NIVEL2",
                                          "MVA",
                                          "CST_IPI",
                                          "ANP",
                                          "EXTIPI",
                                          "FCI",
                                          "CENQ",
                                          "COD_CEST",
                                          "CONTROLA_LOTE_VENDA",
                                          "BAIXA_LOTE_NFV",
                                          "BAIXA_LOTE_PDV",
                                          "COD_BENEF",
                                          "COD_BENEF_CFE",
                                          "STATUS_IMENDES",
                                          "DATA_IMENDES",
                                          "CONSULTAR_IMENDES",
                                          "REFEICAO_IMENDES",
                                          "CODIGO_IMENDES",
                                          "ICMS_EFETIVO_EST",
                                          "QUANTIDADE_REF",
                                          "UNIDADE_MEDIDA_REF",
                                          "ID_TRIBUTACAO",
                                          "CONTROLA_LOCAIS",
                                          "COD_BARRA",
                                          "IPI",
                                          "VLR_IPI",
                                          "IAT",
                                          "IPPT",
                                          "IND_ESCALA",
                                          "CNPJ_FABRICANTE",
                                          "STATUS"};
    QStringList nomes;
    for (const char *c : colunas)
        nomes << QLatin1String(c);
    QString sql;
    if (insere) {
        // These three exist only in the insert. If the update named them too, saving the form
        // would put the quantities and average cost it loaded over those in the table.
        nomes << QStringLiteral("QTD_INICIO") << QStringLiteral("QTD_ATUAL") << QStringLiteral("PRC_MEDIO");
        QStringList marcadores;
        for (const auto &n : nomes)
            marcadores << QLatin1Char(':') + n;
        // The two-argument arg() replaces %1 and %2 in a single pass, so the joined names are not
        // searched again for place markers.
        sql =
            QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, %1) values (:ID_IDENTIFICADOR, %2)")
                .arg(nomes.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", ")));
    } else {
        QStringList sets;
        for (const auto &n : nomes)
            sets << n + QStringLiteral(" = :") + n;
        sql = QStringLiteral("update TB_EST_PRODUTO set %1 where ID_IDENTIFICADOR = :ID_IDENTIFICADOR")
                  .arg(sets.join(QStringLiteral(", ")));
    }
    Query q = nova(sql);
    q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(item.idIdentificador);
    bindTexto(q, "DESC_CMPL", item.descCmpl);
    bindTexto(q, "REFERENCIA", item.referencia);
    q.param(QStringLiteral("QTD_MINIM")).setCurrency(item.qtdMinima);
    q.param(QStringLiteral("PESO")).setCurrency(item.peso);
    q.param(QStringLiteral("PESO_LIQ")).setCurrency(item.pesoLiquido);
    bindTexto(q, "CF", item.cf);
    bindTexto(q, "CST", item.cst);
    bindTexto(q, "ORIGEM", item.origemDaMercadoria());
    bindTexto(q, "CST_CFE", item.cstCfe);
    bindTexto(q, "COD_NCM", item.codNcm);
    bindTexto(q, "CSOSN", item.csosn);
    bindTexto(q, "CSOSN_CFE", item.csosnCfe);
    bindInteiroOuNulo(q, "ID_NIVEL1", item.idNivel1);
    bindInteiroOuNulo(q, "ID_NIVEL2", item.idNivel2);
    q.param(QStringLiteral("MVA")).setCurrency(item.mva);
    bindTexto(q, "CST_IPI", item.cstIpi);
    bindTexto(q, "ANP", item.anp);
    bindTexto(q, "EXTIPI", item.extipi);
    bindTexto(q, "FCI", item.fci);
    bindTexto(q, "CENQ", item.cenq);
    bindTexto(q, "COD_CEST", item.codCest.trimmed());
    bindTexto(q, "CONTROLA_LOTE_VENDA", item.controlaLoteVenda);
    bindTexto(q, "BAIXA_LOTE_NFV", item.baixaLoteNfv);
    bindTexto(q, "BAIXA_LOTE_PDV", item.baixaLotePdv);
    bindTexto(q, "COD_BENEF", item.codBenef.trimmed());
    bindTexto(q, "COD_BENEF_CFE", item.codBenefCfe.trimmed());
    bindTexto(q, "STATUS_IMENDES", item.statusImendes);
    q.param(QStringLiteral("DATA_IMENDES")).setDate(item.dataImendes);
    bindTexto(q, "CONSULTAR_IMENDES", item.consultarImendes);
    bindTexto(q, "REFEICAO_IMENDES", item.refeicaoImendes);
    bindTexto(q, "CODIGO_IMENDES", item.codigoImendes);
    q.param(QStringLiteral("ICMS_EFETIVO_EST")).setCurrency(item.icmsEfetivo);
    q.param(QStringLiteral("QUANTIDADE_REF")).setCurrency(item.quantidadeRef);
    bindTexto(q, "UNIDADE_MEDIDA_REF", item.unidadeMedidaRef);
    bindInteiroOuNulo(q, "ID_TRIBUTACAO", item.idTributacao);
    bindTexto(q, "CONTROLA_LOCAIS", item.controlaLocais);
    bindTexto(q, "COD_BARRA", item.codBarra.trimmed());
    // The single item.ipi is an amount or a rate depending on ipiPorValor, and the other column is
    // set to null so that the two never hold a value together. By amount, 5.00 goes to VLR_IPI and
    // IPI becomes null; as a rate, 7.4560 is stored in IPI as 7.46 and VLR_IPI becomes null.
    if (m_c.ipiPorValor) {
        q.param(QStringLiteral("IPI")).setNull();
        q.param(QStringLiteral("VLR_IPI")).setCurrency(item.ipi);
    } else {
        q.param(QStringLiteral("IPI")).setCurrency(item.ipi.rounded(2));
        q.param(QStringLiteral("VLR_IPI")).setNull();
    }
    bindTexto(q, "IAT", primeiraLetra(item.iat));
    bindTexto(q, "IPPT", primeiraLetra(item.ippt));
    bindTexto(q, "IND_ESCALA", primeiraLetra(item.indEscala));
    // Stored masked whether it was typed with or without the mask.
    QString cnpj = item.cnpjFabricante;
    // Every non-digit goes, so 12.345.678/0001-95 and 12345678000195 reach the mask as the same 14
    // digits. A text with no digits skips the mask and is bound as an empty string.
    cnpj.remove(QRegularExpression(QStringLiteral("\\D")));
    bindTexto(q, "CNPJ_FABRICANTE", cnpj.isEmpty() ? QString() : shared::MascaraCnpjCpf(cnpj));
    // With a grade each identifier has its own status, and an empty one counts as "A". Without a
    // grade the row takes the product's status, whatever item.status holds.
    q.param(QStringLiteral("STATUS"))
        .setString(m_c.grade() ? (item.status.isEmpty() ? QStringLiteral("A") : item.status)
                               : m_c.estoque.status);
    if (insere) {
        q.param(QStringLiteral("QTD_INICIO")).setCurrency(item.qtdAtual);
        q.param(QStringLiteral("QTD_ATUAL")).setCurrency(item.qtdAtual);
        q.param(QStringLiteral("PRC_MEDIO")).setCurrency(item.prcMedio);
        // The insert leaves here because atualizaAlterado below works against a stored row, which
        // a new identifier does not have yet.
        q.execute();
        return;
    }
    // The row a till's sale of the product may hold: only what differs from it is written, so a save that
    // changed nothing of it (a new price) leaves it alone.
    atualizaAlterado(q, nullptr, QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("ID_IDENTIFICADOR"), nomes,
                     nomeDoProduto());
}

// Deletes and inserts links; a row in another state is passed over. A link is written in one
// direction only, from this item to the similar one. The states are left as they are, so a second
// call with the same list would insert the included rows again.
void TGravadorLinhasIdentificador::gravaSimilares(TItemProduto &item)
{
    try {
        for (auto &s : item.similares) {
            // A deleted link whose idSimilar is 0 has no row to remove; it matches neither branch
            // and is skipped.
            if (s.estado == EstadoLinha::Excluida && s.idSimilar > 0) {
                Query q = nova(QStringLiteral("delete from TB_EST_SIMILAR where ID_SIMILAR = :ID"));
                q.param(QStringLiteral("ID")).setInteger(s.idSimilar);
                q.execute();
            } else if (s.estado == EstadoLinha::Incluida) {
                // Kept in the in-memory link as well, so a later removal can find the row by its
                // key.
                s.idSimilar = shared::GeraNovoCodigo(m_con, QStringLiteral("GEN_TB_EST_SIMILAR_ID"));
                Query q =
                    nova(QStringLiteral("insert into TB_EST_SIMILAR (ID_SIMILAR, ID_IDENTIFICADOR, "
                                        "ID_IDENTIFICADOR_SIMILAR) values (:ID_SIMILAR, :ID, :SIMILAR)"));
                q.param(QStringLiteral("ID_SIMILAR")).setInteger(s.idSimilar);
                q.param(QStringLiteral("ID")).setInteger(item.idIdentificador);
                q.param(QStringLiteral("SIMILAR")).setInteger(s.idIdentificadorSimilar);
                q.execute();
            }
        }
    } catch (const DbError &err) {
        // Carries the database text, whether the error counts as a conflict, and a message in the
        // user's terms. Only DbError is translated; other exceptions pass through unchanged. The
        // first failing row ends the loop, so the rows after it are not tried.
        FalhaEtapa f;
        f.erroLinha = err.message();
        f.conflito = ehConflito(err);
        f.mensagemPropria = QStringLiteral("Não foi possível incluir ou excluir o produto similar.");
        throw f;
    }
}

void TGravadorLinhasIdentificador::gravaLotes(TItemProduto &item)
{
    try {
        for (auto &l : item.lotes) {
            if (l.estado == EstadoLinha::Excluida) {
                Query q = nova(QStringLiteral("delete from TB_LOTE where ID_LOTE = :ID_LOTE"));
                q.param(QStringLiteral("ID_LOTE")).setInteger(l.idLote);
                q.execute();
            } else if (l.estado == EstadoLinha::Incluida || l.estado == EstadoLinha::Alterada) {
                const bool insere = l.estado == EstadoLinha::Incluida;
                // Lots take their key from GeraCodigoCompartilhado, unlike similars and serials,
                // which use GeraNovoCodigo. An altered lot must keep the key it came with, since
                // the update finds its row by it.
                if (insere)
                    l.idLote = shared::GeraCodigoCompartilhado(m_con, QStringLiteral("GEN_TB_LOTE_ID"));
                Query q = nova(
                    insere ? QStringLiteral("insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, "
                                            "DT_VALIDAD, DT_FABRICACAO, QTD_ATUAL) values (:ID_LOTE, "
                                            ":ID_IDENTIFICADOR, :NUM_LOTE, :DT_VALIDAD, :DT_FABRICACAO, "
                                            ":QTD_ATUAL)")
                           : QStringLiteral("update TB_LOTE set DT_VALIDAD = :DT_VALIDAD, DT_FABRICACAO = "
                                            ":DT_FABRICACAO, NUM_LOTE = :NUM_LOTE, QTD_ATUAL = :QTD_ATUAL "
                                            "where ID_LOTE = :ID_LOTE"));
                q.param(QStringLiteral("ID_LOTE")).setInteger(l.idLote);
                // Only the insert text has this marker; the update never moves a lot to another
                // identifier. The remaining parameters have the same names in both statements,
                // which is why they are bound once.
                if (insere)
                    q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(item.idIdentificador);
                bindTexto(q, "NUM_LOTE", l.numLote.trimmed());
                q.param(QStringLiteral("DT_VALIDAD")).setDate(l.dtValidade);
                q.param(QStringLiteral("DT_FABRICACAO")).setDate(l.dtFabricacao);
                q.param(QStringLiteral("QTD_ATUAL")).setCurrency(l.qtdAtual);
                q.execute();
            }
        }
    } catch (const DbError &err) {
        FalhaEtapa f;
        f.erroLinha = err.message();
        f.conflito = ehConflito(err);
        f.mensagemPropria = QStringLiteral("Não foi possível incluir ou excluir o lote.");
        throw f;
    }
}

// Follows each serial's state: delete, insert or update, with the others skipped. The number is
// trimmed on both writing paths, so " 123 " and "123" are stored alike.
void TGravadorLinhasIdentificador::gravaSeriais(TItemProduto &item)
{
    try {
        for (auto &s : item.seriais) {
            if (s.estado == EstadoLinha::Excluida) {
                // Without a positive key there is no row to delete, so the loop goes on to the
                // next serial.
                if (s.idSerial <= 0)
                    continue;
                Query q = nova(QStringLiteral("delete from TB_EST_SERIAL where ID_SERIAL = :ID_SERIAL"));
                q.param(QStringLiteral("ID_SERIAL")).setInteger(s.idSerial);
                q.execute();
            } else if (s.estado == EstadoLinha::Incluida) {
                s.idSerial = shared::GeraNovoCodigo(m_con, QStringLiteral("GEN_TB_EST_SERIAL_ID"));
                Query q =
                    nova(QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, "
                                        "STATUS) values (:ID_SERIAL, :ID, :NUM, :STATUS)"));
                q.param(QStringLiteral("ID_SERIAL")).setInteger(s.idSerial);
                q.param(QStringLiteral("ID")).setInteger(item.idIdentificador);
                q.param(QStringLiteral("NUM")).setString(s.numSerial.trimmed());
                // The stored value is the status description passed through primeiraLetra, not
                // s.status itself. The update below derives it the same way, so both must change
                // together.
                q.param(QStringLiteral("STATUS")).setString(primeiraLetra(DescricaoStatusSerial(s.status)));
                q.execute();
            } else if (s.estado == EstadoLinha::Alterada) {
                Query q =
                    nova(QStringLiteral("update TB_EST_SERIAL set NUM_SERIAL = :NUM, STATUS = :STATUS where "
                                        "ID_SERIAL = :ID_SERIAL"));
                q.param(QStringLiteral("NUM")).setString(s.numSerial.trimmed());
                q.param(QStringLiteral("STATUS")).setString(primeiraLetra(DescricaoStatusSerial(s.status)));
                q.param(QStringLiteral("ID_SERIAL")).setInteger(s.idSerial);
                q.execute();
            }
        }
    } catch (const DbError &err) {
        FalhaEtapa f;
        f.erroLinha = err.message();
        f.conflito = ehConflito(err);
        f.mensagemPropria =
            QStringLiteral("Não foi possível excluir o serial.\rVerifique se o mesmo foi utilizado "
                           "em alguma nota fiscal e remova-o.");
        throw f;
    }
}

// The price is the item's own, but the period, the weekday flag and the hours come from
// m_c.promocao, so identifiers saved with the same m_c share them. Everything runs in one
// etapaLinha step, and a return inside the lambda ends that step.
void TGravadorLinhasIdentificador::gravaPrecoPromocional(const TItemProduto &item)
{
    const int id = item.idIdentificador;
    const auto &p = m_c.promocao;
    etapaLinha([&] {
        // Zero or a negative price means no promotion: the price row and its weekday rows are both
        // removed. A price of 0.01 already counts as one and goes on to be stored.
        if (item.prcPromocional <= Currency(0)) {
            executa(QStringLiteral("delete from TB_ESTOQUE_PRECOS where ID_IDENTIFICADOR = :ID"), id);
            executa(QStringLiteral("delete from TB_ESTOQUE_PRECOS_DIAS where ID_IDENTIFICADOR = :ID"), id);
            return;
        }
        // Matching on the identifier updates the existing row or inserts the first, so saving
        // again replaces the promotion instead of adding a second row.
        Query q = nova(QStringLiteral("update or insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, "
                                      "PRC_VENDA, DT_INICIO, DT_FIM, PERIODO, "
                                      "DIAS_SEMANA) values (:ID_IDENTIFICADOR, :PRC_VENDA, :DT_INICIO, "
                                      ":DT_FIM, :PERIODO, :DIAS_SEMANA) "
                                      "matching (ID_IDENTIFICADOR)"));
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(id);
        q.param(QStringLiteral("PRC_VENDA")).setCurrency(item.prcPromocional);
        q.param(QStringLiteral("DT_INICIO")).setDate(p.inicio);
        q.param(QStringLiteral("DT_FIM")).setDate(p.fim);
        q.param(QStringLiteral("PERIODO")).setString(p.periodo ? QStringLiteral("S") : QStringLiteral("N"));
        q.param(QStringLiteral("DIAS_SEMANA"))
            .setString(p.diasSemana ? QStringLiteral("S") : QStringLiteral("N"));
        q.execute();
        if (!p.diasSemana)
            return;
        // The statement below touches only ticked days, so a day unticked since the last save
        // would survive without this delete. With two days stored and one of them now unticked,
        // both go and the ticked one is written again.
        executa(QStringLiteral("delete from TB_ESTOQUE_PRECOS_DIAS where ID_IDENTIFICADOR = :ID"), id);
        for (size_t d = 0; d < 7; ++d) {
            if (!p.dias[d].marcado)
                continue;
            Query dia = nova(QStringLiteral(
                "update or insert into TB_ESTOQUE_PRECOS_DIAS (ID_IDENTIFICADOR, DIA, HR_INICIO, HR_FIM) "
                "values "
                "(:ID_IDENTIFICADOR, :DIA, :HR_INICIO, :HR_FIM) matching (ID_IDENTIFICADOR, DIA)"));
            dia.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(id);
            // The same index d reads the day code and the form's entry, so CodigosDiasPromocao()
            // and p.dias must list the seven days in the same order.
            dia.param(QStringLiteral("DIA")).setString(QLatin1String(CodigosDiasPromocao()[d]));
            dia.param(QStringLiteral("HR_INICIO")).setString(p.dias[d].inicio);
            dia.param(QStringLiteral("HR_FIM")).setString(p.dias[d].fim);
            dia.execute();
        }
    });
}

} // namespace tavil::backoffice::gravacao_produto
