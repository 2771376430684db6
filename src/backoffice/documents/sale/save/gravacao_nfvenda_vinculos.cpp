// The sale invoice's save: the finances, the NF-e row, the export data, the links to the imported
// documents, the complement, the returns, the fiscal register row, the manual references and the triggers.
#include "backoffice/documents/sale/save/grava_referencias_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda_impl.h"

namespace tavil::backoffice::sale_save {

// Three tests in order: an adjustment never bills, one line imported with type 0 or 1 stops the
// whole invoice from billing, and what remains depends on the pre-invoice flags. It only reads
// state, so it can be called at any point once the lines are loaded.
bool TGravacaoNFVenda::Impl::fatura() const
{
    const auto &e = g.m_dados.estado;
    // An adjustment corrects the figures of the invoice it refers to: it bills nothing.
    if (g.m_contexto.idNFComplementada > 0 && g.m_contexto.finalidadeComplemento == QLatin1String("3"))
        return false;
    // The column index is looked up once and the lines are read by row number, so this loop does
    // not move the current record of the lines.
    const int origem = itens.fieldByName("IMPORTACAO_TIPO").index();
    for (int i = 0; i < itens.recordCount(); ++i) {
        const QString tipo = itens.valueAt(i, origem).toString();
        // These are the coupon and the NFC-e/SAT cases of gravaVinculosDocumentos. A mixed
        // invoice, say nine typed lines and one taken from a coupon, does not bill either.
        if (tipo == QLatin1String("0") || tipo == QLatin1String("1"))
            return false;
    }
    // Not a pre-invoice: true. Pre-invoice and conditional: true. Pre-invoice and not conditional:
    // false.
    return !e.Prefatura || e.Prefatura_Condicional;
}

void TGravacaoNFVenda::Impl::gravaFinanceiro()
{
    etapa(TEtapaGravacaoNFVenda::Financeiro);
    GravaFinanceiroNFVenda(g.m_dados, t, g.m_contexto, notaFinanceiro());
}

// The services left out of an import of products only, once the documents are linked.
void TGravacaoNFVenda::Impl::gravaServicosImportados()
{
    // Uses the same header as gravaFinanceiro, rebuilt by notaFinanceiro, so both calls name the
    // invoice in the same way.
    GravaServicosImportadosNFVenda(g.m_dados, t, g.m_contexto, notaFinanceiro());
}

// Gathers what the finance routines need to know of the invoice, partly from the members of the
// save and partly from the header record. It is built anew at each call, so the id, number, series
// and model must be settled before either caller runs.
TNotaFinanceiro TGravacaoNFVenda::Impl::notaFinanceiro() const
{
    TNotaFinanceiro n;
    n.id = id;
    n.numero = numero;
    n.serie = serie;
    n.modelo = modelo;
    n.idCliente = inteiro(cab, "ID_CLIENTE");
    n.idVendedor = inteiro(cab, "ID_VENDEDOR");
    n.idCtaplaOrigem = inteiro(cab, "ID_CTAPLA_ORIGEM");
    n.emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
    n.nova = nova;
    return n;
}

// The electronic document's row, once per invoice of an active NF-e series: issued at the exit moment
// when that comes before the issue day at the server's time, else then; its environment from the
// parameter "NFE-AMBIENTE" (2 when not a number).
void TGravacaoNFVenda::Impl::gravaNFe()
{
    etapa(TEtapaGravacaoNFVenda::Documento);
    if (!serieNFeAtiva(g.m_conexao, &t, serie, modelo))
        return;
    // The local clock is only the fallback for a query that gives no row; the server's time
    // replaces it otherwise.
    QTime horaServidor = QTime::currentTime();
    {
        // The inner block ends the life of this query before the rest of the method goes on.
        Query q(g.m_conexao, QStringLiteral("select current_time from RDB$DATABASE"), &t);
        q.open();
        if (!q.eof())
            horaServidor = q.field(0).asTime();
    }
    const QDate emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
    QDate data = emissao;
    QTime hora = horaServidor;
    const auto &ds = cab.fieldByName(QStringLiteral("DT_SAIDA"));
    const QVariant hs = cab.fieldByName(QStringLiteral("HR_SAIDA")).value();
    // Both the exit date and the exit hour are needed; with either one missing, the issue day and
    // the server's time stand.
    if (!ds.isNull() && hs.isValid() && !hs.isNull()) {
        // The hour may arrive as a plain time or as a date with time; from the latter only the
        // time part counts, as the day comes from DT_SAIDA.
        const QTime horaSaida = hs.typeId() == QMetaType::QTime ? hs.toTime() : hs.toDateTime().time();
        // Date and hour are compared together. Issued on the 10th with the server at 14:00: an
        // exit on the 10th at 13:30 is earlier and is used, while one on the 11th at 08:00 is
        // later and leaves the 10th at 14:00.
        if (QDateTime(ds.asDate(), horaSaida) < QDateTime(emissao, horaServidor)) {
            data = ds.asDate();
            hora = horaSaida;
        }
    }
    bool numeroOk = false;
    // The flag is tested and not the number, because toInt gives 0 for text it cannot read: an
    // empty parameter becomes 2, but a stored "0" stays 0.
    int ambiente = shared::LeParametroTransacao(g.m_conexao, t, QStringLiteral("NFE-AMBIENTE"))
                       .trimmed()
                       .toInt(&numeroOk);
    if (!numeroOk)
        ambiente = 2;
    // The select reads a one-row table, so it inserts one row or none. Saving the invoice again
    // inserts nothing and keeps the date, hour and environment of the first row.
    executa(
        prep,
        QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, EMISSAO, HR_EMISSAO, TIPO, AMBIENTE) "
                       "select next value for GEN_TB_NFE_ID, :ID, :E, :H, '1', :A from RDB$DATABASE where "
                       "not exists (select 1 from TB_NFE where ID_NFVENDA = :ID)"),
        [&](Query &q) {
            q.param(QStringLiteral("ID")).setInteger(id);
            q.param(QStringLiteral("E")).setDate(data);
            q.param(QStringLiteral("H")).setTime(hora);
            q.param(QStringLiteral("A")).setString(QString::number(ambiente).left(1));
        },
        QStringLiteral("Erro na gravação da tabela de NFe."));
}

// The export data (an exit abroad, CFOP 7xxx, with the state and place of shipment): written or
// replaced; any other invoice keeps no export row.
void TGravacaoNFVenda::Impl::gravaExportacao()
{
    const QString uf = texto(cab, "UF_EMBARQ").trimmed();
    const QString local = texto(cab, "LOC_EMBARQ").trimmed();
    const QString mensagem = QStringLiteral("Erro na gravação da tabela de Exportação.");
    // Shared by the delete and the upsert, so both address the row by the same invoice id.
    const auto ligaId = [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); };
    // All three conditions must hold to keep a row. CFOP 7102 with state and place filled in goes
    // on to the upsert; 5102, or 7102 with a blank place, deletes what an earlier save may have
    // stored. Deleting when there is no row changes nothing.
    if (!g.m_dados.estado.EditCFOP.startsWith(QLatin1Char('7')) || uf.isEmpty() || local.isEmpty()) {
        executa(prep, QStringLiteral("delete from TB_NFVENDA_EXPORTACAO where ID_NFVENDA = :ID"), ligaId,
                mensagem);
        return;
    }
    // Matching on the invoice id keeps one export row per invoice, however often it is saved.
    executa(
        prep,
        QStringLiteral("update or insert into TB_NFVENDA_EXPORTACAO (ID_NFVENDA, UF_EMBARQ, LOC_EMBARQ, "
                       "LOC_DESPACHO) values (:ID, :UF, :LOCAL, :DESPACHO) matching (ID_NFVENDA)"),
        [&](Query &q) {
            ligaId(q);
            q.param(QStringLiteral("UF")).setString(uf.left(2));
            q.param(QStringLiteral("LOCAL")).setString(local);
            // The place of dispatch is optional: unlike the state and the place of shipment, a
            // blank one does not stop the row from being written.
            textoOuNulo(q.param(QStringLiteral("DESPACHO")), texto(cab, "LOC_DESPACHO").trimmed());
        },
        mensagem);
}

// Asks the database once and keeps the answer, since gravaVinculosDocumentos calls it for line
// after line. One active row in TB_IFS is enough for true.
bool TGravacaoNFVenda::Impl::impressoraFiscalAtiva()
{
    // An empty optional means "not asked yet". A stored false still counts as an answer, so it
    // does not run the query again.
    if (!impressoraFiscal) {
        Query q(g.m_conexao, QStringLiteral("select first 1 1 from TB_IFS where ATIVO = 'S'"), &t);
        q.open();
        impressoraFiscal = !q.eof();
    }
    return *impressoraFiscal;
}

// The status a service order takes when its items are invoiced: 12 with IMPORTADO "P" while its
// services still go on service invoices, else 9 ("T" when it had been partly invoiced before).
std::pair<int, QString> TGravacaoNFVenda::Impl::situacaoOS(int idItemOS)
{
    const auto &e = g.m_dados.estado;
    // The empty text in the result means "leave IMPORTADO as it is": the update in
    // gravaVinculosDocumentos puts it through coalesce. The order itself is not read on this path.
    if (!g.m_contexto.emiteNFSe || e.sItensImportados == QLatin1String("T"))
        return {9, QString()};
    Query q(g.m_conexao,
            QStringLiteral("select first 1 OS.ID_OS, OS.IMPORTADO from TB_OS OS join TB_OS_ITEM I on "
                           "I.ID_OS = OS.ID_OS where I.ID_ITEMOS = :I"),
            &t);
    q.param(QStringLiteral("I")).setInteger(idItemOS);
    q.open();
    if (q.eof())
        return {9, QString()};
    const QString importado = q.field(1).asString().trimmed();
    // "P" must pass on to the services test because this runs once per imported line. With two
    // lines of one order that still has services, the first gets 12 and "P" and its update stores
    // the "P"; the second reads that "P" in the same transaction and again gets 12 and "P".
    if (!importado.isEmpty() && importado != QLatin1String("P"))
        return {9, QStringLiteral("T")};
    // One service row of the order is enough for status 12; without any, the order gets 9 and its
    // IMPORTADO is kept.
    Query s(g.m_conexao, QStringLiteral("select first 1 1 from V_OS_ITEM where ID_OS = :OS and P_S = 'S'"),
            &t);
    s.param(QStringLiteral("OS")).setInteger(q.field(0).asInteger());
    s.open();
    return s.eof() ? std::pair<int, QString>{9, QString()} : std::pair<int, QString>{12, QStringLiteral("P")};
}

// The documents whose items the invoice took: each imported line links its coupon, NFC-e/SAT sale, DAV
// item, pre-sale item, service-order item, kit, rental item or prescription to the invoice and marks
// the document as invoiced, so it is not imported again; the NF-e the import picker brought in is
// referenced once. Lines removed from the invoice link nothing.
void TGravacaoNFVenda::Impl::gravaVinculosDocumentos()
{
    const auto &ctx = g.m_contexto;
    const QString vinculo = QStringLiteral("Erro na gravação da tabela de vínculo (complemento).");
    const auto ligaNota = [&](Query &q, int idNF) {
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("NF")).setInteger(idNF);
    };
    // The imported NF-e belongs to the invoice as a whole and not to a line, so it is linked here,
    // before the loop; type 6 has no case in the switch below.
    if (ctx.origemImportacao == 6 && ctx.idNFeImportada > 0)
        executa(
            prep,
            QStringLiteral("update or insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO, "
                           "FINALIDADE) values (:ID, :NF, '1') matching (ID_NFVENDA, ID_NFVENDA_VINCULO)"),
            [&](Query &q) { ligaNota(q, ctx.idNFeImportada); }, vinculo);
    std::map<int, int> idDaLinha(novosIds.begin(), novosIds.end());
    // Runs a statement with one or two integer parameters. :B is bound only when the SQL text
    // contains it, so callers that use :A alone pass 0 for it. A parameter with a longer name
    // starting with :B would also pass this test.
    const auto um = [&](const QString &sql, const QString &mensagem, int a, int b) {
        executa(
            prep, sql,
            [&](Query &q) {
                q.param(QStringLiteral("A")).setInteger(a);
                if (sql.contains(QLatin1String(":B")))
                    q.param(QStringLiteral("B")).setInteger(b);
            },
            mensagem);
    };
    // The two fields are fetched once and follow the current record, so setRecNo must come before
    // they are read in each turn of the loop.
    const auto &tipoImportacao = itens.fieldByName("IMPORTACAO_TIPO");
    const auto &idImportacao = itens.fieldByName("IMPORTACAO_ID");
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        const QString origem = texto(tipoImportacao).trimmed();
        const auto linha = idDaLinha.find(i + 1);
        // The blank test must stay ahead of the switch: toInt turns empty text into 0, which is
        // the coupon case.
        if (origem.isEmpty() || linha == idDaLinha.end())
            continue;
        const int idItem = linha->second;
        const int idImportado = inteiro(idImportacao);
        switch (origem.toInt()) {
        case 0: // fiscal coupon
            // Several lines from one coupon give the same pair of ids, and the matching clause
            // folds them into one row.
            um(QStringLiteral("update or insert into TB_CUPOM_NFVENDA (ID_CUPOM, ID_NFVENDA) values (:A, "
                              ":B) matching (ID_CUPOM, ID_NFVENDA)"),
               QStringLiteral("Erro na gravação da tabela de ligação do cupom fiscal com a NF."), idImportado,
               id);
            break;
        case 1: // NFC-e or SAT sale: referenced by one invoice only
            // The check looks for any link to this sale, whichever invoice holds it. A second line
            // of the same sale therefore inserts nothing, and neither does a later invoice.
            executa(
                prep,
                QStringLiteral("insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO, FINALIDADE) "
                               "select :ID, :NF, '1' from RDB$DATABASE where not exists (select 1 from "
                               "TB_NFVENDA_VINCULO V where V.ID_NFVENDA_VINCULO = :NF)"),
                [&](Query &q) { ligaNota(q, idImportado); }, vinculo);
            break;
        case 2: // DAV item
            // Links item to item and not document to document, so the invoice line's own id is
            // used here.
            um(QStringLiteral("update or insert into TB_PED_VENDA_NFVENDA (ID_ITEMPED, ID_NFVITEM) values "
                              "(:A, :B) matching (ID_ITEMPED, ID_NFVITEM)"),
               QStringLiteral("Erro na gravação da tabela de ligação do DAV com a NF."), idImportado, idItem);
            // With an active fiscal printer the DAV is linked but its status is left alone.
            // Otherwise the order is reached through its item, so two lines of one DAV just set
            // the same values twice.
            if (!impressoraFiscalAtiva())
                um(QStringLiteral("update TB_PEDIDO_VENDA set ID_STATUS = 9, ENTREGA = 'S' where ID_PEDIDO = "
                                  "(select first 1 ID_PEDIDO from TB_PED_VENDA_ITEM where ID_ITEMPED = :A)"),
                   QStringLiteral("Erro na gravação da tabela do DAV."), idImportado, 0);
            break;
        case 3: // pre-sale item
            // The pre-sale item comes from its own column, because for this type IMPORTACAO_ID
            // holds the card, as the next update shows. A line without an item id writes no link
            // but can still release its card.
            if (const int idItemPrevenda = inteiro(itens, "ID_DAV_PREVENDA_ITEM"); idItemPrevenda > 0)
                um(QStringLiteral("update or insert into TB_PREVENDA_ITEM_IMPORTADO (DOCUMENTO, NUM_DOCTO, "
                                  "ID_ITEMPREV) values ('N', :A, :B) matching (DOCUMENTO, NUM_DOCTO, "
                                  "ID_ITEMPREV)"),
                   QStringLiteral("Erro na gravação da tabela de ligação da Pré-Venda com a NF."), id,
                   idItemPrevenda);
            // Detaches the card from its pre-sale by clearing ID_PREVENDA; the card's row itself
            // stays.
            if (!impressoraFiscalAtiva() && idImportado > 0)
                um(QStringLiteral("update TB_PREVENDA_CARTAO set ID_PREVENDA = null where ID_CARTAO = :A"),
                   QStringLiteral("Erro na gravação da tabela de cartões de Pré-Venda."), idImportado, 0);
            break;
        case 4: { // service-order item
            // The link uses ID_ITEMOS, while the status update below finds the order through
            // IMPORTACAO_ID. The two are independent: a line without ID_ITEMOS still updates its
            // order.
            if (const int idItemOS = inteiro(itens, "ID_ITEMOS"); idItemOS > 0)
                um(QStringLiteral("update or insert into TB_OS_NFVENDA (ID_ITEMOS, ID_NFVITEM) values (:A, "
                                  ":B) matching (ID_ITEMOS, ID_NFVITEM)"),
                   QStringLiteral("Erro na gravação da tabela de ligação do DAV-OS com a NF."), idItemOS,
                   idItem);
            // This break leaves the switch, so the order's status and IMPORTADO stay untouched
            // while a fiscal printer is active.
            if (impressoraFiscalAtiva())
                break;
            const auto [situacao, importado] = situacaoOS(idImportado);
            // A null :IMP keeps the stored IMPORTADO through coalesce; only "P" or "T" from
            // situacaoOS replaces it.
            executa(
                prep,
                QStringLiteral("update TB_OS set ENTREGA = 'S', ID_STATUS = :S, IMPORTADO = coalesce(:IMP, "
                               "IMPORTADO) where ID_OS = (select first 1 ID_OS from TB_OS_ITEM where "
                               "ID_ITEMOS = :A)"),
                [&](Query &q) {
                    q.param(QStringLiteral("S")).setInteger(situacao);
                    textoOuNulo(q.param(QStringLiteral("IMP")), importado);
                    q.param(QStringLiteral("A")).setInteger(idImportado);
                },
                QStringLiteral("Erro na gravação da tabela do DAV-OS."));
            break;
        }
        case 7: // kit
            // A kit is identified by ID_PRINCIPAL_IMP and not by IMPORTACAO_ID; the lines it was
            // split into share that id and end up as one link row.
            um(QStringLiteral("update or insert into TB_NFVENDA_KIT (ID_KIT, ID_NFVENDA) values (:A, :B) "
                              "matching (ID_KIT, ID_NFVENDA)"),
               QStringLiteral("Erro na gravação da tabela de vínculo (Kit)."),
               inteiro(itens, "ID_PRINCIPAL_IMP"), id);
            break;
        case 8: // rental item
            // The parameters are the other way round from the DAV case: :A is the invoice item
            // here and :B the imported one.
            um(QStringLiteral("update or insert into TB_LOCACAO_NFVENDA (ID_NFVITEM, ID_LOCA_ITEM_VINC) "
                              "values (:A, :B) matching (ID_NFVITEM, ID_LOCA_ITEM_VINC)"),
               QStringLiteral("Erro na gravação da tabela de ligação da Locação com a NF."), idItem,
               idImportado);
            um(QStringLiteral("update TB_LOCACAO set IMPORTADO_NFE = 'S' where ID_LOCACAO = (select first 1 "
                              "ID_LOCACAO from V_LOCACAO_ITEM_VINCUL where ID_LOCA_ITEM_VINC = :A)"),
               QStringLiteral("Erro na gravação do status da Locação."), idImportado, 0);
            break;
        case 11: // optical prescription
            // There is no link table for this type: the prescription's own row holds the invoice
            // id, so it points to one document at a time.
            um(QStringLiteral("update TB_OTICARECEITA set ID_SITUACAO = 5, IMPORTADO = 'S', "
                              "ID_DOC_IMPORTADO = :B where ID_OTICARECEITA = :A"),
               QStringLiteral("Erro na gravação da tabela TB_OTICARECEITA."),
               inteiro(itens, "ID_PRINCIPAL_IMP"), id);
            break;
        default:
            break;
        }
    }
}

// The invoice it complements: a return's complement "2", any other return "4"; else "2" complement, "3"
// adjustment.
void TGravacaoNFVenda::Impl::gravaComplemento()
{
    const auto &ctx = g.m_contexto;
    if (ctx.idNFComplementada <= 0)
        return;
    QString finalidade;
    // The CFOP is tested first, so a return never gets "3". A return with finalidadeComplemento
    // "3" and complemento false is stored as "4"; the same input on a CFOP that is not a return
    // gives "3".
    if (shared::CfopEhDevolucao(g.m_conexao, &t, g.m_dados.estado.EditCFOP.trimmed()))
        finalidade = ctx.complemento ? QStringLiteral("2") : QStringLiteral("4");
    else
        finalidade =
            ctx.finalidadeComplemento == QLatin1String("3") ? QStringLiteral("3") : QStringLiteral("2");
    GravaComplementoNFVenda(t, id, ctx.idNFComplementada, finalidade, ctx.infAdicFisco);
}

// Needs only a transaction and the ids, not the state of a running save, so it prepares its own
// statements. It does not commit: both rows stand or fall with the caller's transaction.
void GravaComplementoNFVenda(Transaction &t, int idNFVenda, int idNFComplementada, const QString &finalidade,
                             const QString &infAdicFisco)
{
    Preparadas prep{t, {}};
    executa(
        prep,
        // Each complement of a sale is linked to it, the second as the first.
        QStringLiteral(
            "update or insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO, FINALIDADE) "
            "values (:ID, :NF, :F) matching (ID_NFVENDA, ID_NFVENDA_VINCULO)"),
        [&](Query &q) {
            q.param(QStringLiteral("ID")).setInteger(idNFVenda);
            q.param(QStringLiteral("NF")).setInteger(idNFComplementada);
            q.param(QStringLiteral("F")).setString(finalidade);
        },
        QStringLiteral("Erro na gravação da tabela de vínculo (complemento)."));
    const QString info = infAdicFisco.trimmed();
    // A blank text writes nothing here and leaves a row stored earlier as it was.
    if (info.isEmpty())
        return;
    // The row is found by document type and id together, so the 'S' is part of the key and must
    // stay the same for a later save to replace the text.
    executa(
        prep,
        QStringLiteral(
            "update or insert into TB_NFE_INFFISCO (TIPO_DOCTO, ID_DOC, INF_ADIC) values ('S', :ID, "
            ":INF) matching (TIPO_DOCTO, ID_DOC)"),
        [&](Query &q) {
            q.param(QStringLiteral("ID")).setInteger(idNFVenda);
            q.param(QStringLiteral("INF")).setString(info);
        },
        QString());
}

// The purchase invoices whose goods the invoice returns (once per save, after the lines).
void TGravacaoNFVenda::Impl::gravaRetornos()
{
    auto &r = g.m_dados.cdsRetReferenciar;
    // The active test comes first in the condition, so a list that was never opened ends the loop
    // before its records are counted.
    for (int i = 0; r.active() && i < r.recordCount(); ++i) {
        r.setRecNo(i + 1);
        const int nfc = inteiro(r, "ID_NFCOMPRA");
        if (nfc <= 0)
            continue;
        // The same purchase invoice listed twice gives one row. This method only adds links; it
        // removes none.
        executa(
            prep,
            QStringLiteral("update or insert into TB_VINCULO_RETORNO (ID_NFVENDA, ID_NFCOMPRA) values (:N, "
                           ":C) matching (ID_NFVENDA, ID_NFCOMPRA)"),
            [&](Query &q) {
                q.param(QStringLiteral("N")).setInteger(id);
                q.param(QStringLiteral("C")).setInteger(nfc);
            },
            QStringLiteral("Erro na gravação da tabela de Vendas (Vínculo Retorno)."));
    }
}

// A recorded invoice keeps its register row; its key is stored again after the commit only when it
// matched the row's content before this save changed it.
void TGravacaoNFVenda::Impl::leRegistroPAF()
{
    Query q(g.m_conexao, QStringLiteral("select first 1 ID from TB_A2_PAF where ID_NFVENDA = :N"), &t);
    q.param(QStringLiteral("N")).setInteger(id);
    q.open();
    // The key is checked against the content as stored, so this must run before the save writes
    // its changes. When there is no row or the check fails, idRegistroPAF is not set here.
    if (!q.eof() && shared::TrataChavePAFNaTransacao(g.m_conexao, t, tipoRegistroPAF(modelo, g.m_conexao, &t),
                                                     int(q.field(0).asInteger()), 1))
        idRegistroPAF = int(q.field(0).asInteger());
}

// The counterpart of leRegistroPAF: a new invoice gets its register row here, a recorded one had
// it read there, and both leave the row's id in idRegistroPAF.
void TGravacaoNFVenda::Impl::gravaRegistroPAF()
{
    if (!nova)
        return;
    // The id is drawn before the insert so that it can be kept for later use. Firebird generators
    // are not rolled back, so a failed save leaves a gap in the numbers.
    idRegistroPAF = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_A2_PAF_ID"), 1);
    executa(
        prep, QStringLiteral("insert into TB_A2_PAF (ID, ID_NFVENDA) values (:ID, :N)"),
        [&](Query &q) {
            q.param(QStringLiteral("ID")).setInteger(idRegistroPAF);
            q.param(QStringLiteral("N")).setInteger(id);
        },
        QStringLiteral("Erro na gravação do registro fiscal da nota."));
}

// The references typed by hand; the keys of the new ones are given back to the list after the commit.
void TGravacaoNFVenda::Impl::gravaVinculosManuais()
{
    auto &ref = g.m_dados.CDSNFVENDA_VINCULO_MANUAL;
    if (ref.active())
        novasReferencias = GravaReferenciasManuaisNFVenda(t, id, ref);
}

// Writes the list's records one by one and returns, for each newly written one, its position
// counted from 1 and its key. If only the second of three records is new and draws key 87, the
// result is {2, 87}. The keys are not put into the list here, so a rollback leaves no key there
// without a row.
std::vector<std::pair<int, int>> GravaReferenciasManuaisNFVenda(Transaction &t, int idNFVenda,
                                                                ClientDataSet &ref)
{
    std::vector<std::pair<int, int>> novas;
    Preparadas prep{t, {}};
    ref.checkBrowseMode();
    for (int i = 0; i < ref.recordCount(); ++i) {
        ref.setRecNo(i + 1);
        int chave = inteiro(ref, "ID_NFVVINCMAN");
        // a reference removed in the picker: the stored row goes, a new one was never written
        if (texto(ref, "STATUSGRAVACAO") == QLatin1String("D")) {
            // The invoice id in the condition keeps a key that belongs to another invoice's
            // reference from deleting it.
            if (chave > 0)
                executa(
                    prep,
                    QStringLiteral("delete from TB_NFVENDA_VINCULO_MANUAL where ID_NFVVINCMAN = :ID "
                                   "and ID_NFVENDA = :N"),
                    [&](Query &q) {
                        q.param(QStringLiteral("ID")).setInteger(chave);
                        q.param(QStringLiteral("N")).setInteger(idNFVenda);
                    },
                    QString());
            continue;
        }
        if (chave <= 0) {
            // A key of 0 or less marks a reference not stored yet. It gets its key before the
            // upsert, which matches on that key and so inserts it, while known keys update their
            // row.
            chave = shared::GeraNovoCodigo(t, QStringLiteral("GEN_TB_NFVENDA_VINC_MANUAL_ID"), 1);
            novas.push_back({i + 1, chave});
        }
        // The state is stored as the first two characters of a city id from that state: an
        // ID_CIDADE of 3550308 gives "35". It stays empty, and is written as null, when the
        // abbreviation is blank or has no city.
        QString codigoUF;
        const QString sigla = texto(ref, "UF").trimmed();
        if (!sigla.isEmpty()) {
            Query &q = prep.obtem(QStringLiteral(
                "select first 1 ID_CIDADE from TB_CIDADE_SIS where SIGLA_UF = :UF order by ID_CIDADE"));
            // The prepared query is shared by all records, so the previous result is closed before
            // the next abbreviation is bound.
            q.close();
            q.param(QStringLiteral("UF")).setString(sigla);
            q.open();
            if (!q.eof() && !q.field(0).isNull())
                codigoUF = q.field(0).asString().trimmed().left(2);
        }
        executa(
            prep,
            QStringLiteral(
                "update or insert into TB_NFVENDA_VINCULO_MANUAL (ID_NFVVINCMAN, ID_NFVENDA, CHAVE, "
                "DT_EMISSAO, MODELO, SERIE, NUMERO, FINALIDADE, CNPJ, UF) values (:ID, :N, :CHAVE, "
                ":DT_EMISSAO, :MODELO, :SERIE, :NUMERO, :FINALIDADE, :CNPJ, :UF) matching "
                "(ID_NFVVINCMAN)"),
            [&](Query &q) {
                q.param(QStringLiteral("ID")).setInteger(chave);
                q.param(QStringLiteral("N")).setInteger(idNFVenda);
                // These columns have the same name in the list and in the statement, so one name
                // serves for both sides. The date and the state need a conversion and are bound
                // separately.
                for (const char *campo : {"CHAVE", "MODELO", "SERIE", "NUMERO", "FINALIDADE", "CNPJ"})
                    copiaCampo(q, ref, QString::fromLatin1(campo), QString::fromLatin1(campo));
                const QDate emissao = campos::data(ref, "DT_EMISSAO");
                if (emissao.isValid())
                    q.param(QStringLiteral("DT_EMISSAO")).setDate(emissao);
                else
                    q.param(QStringLiteral("DT_EMISSAO")).setNull();
                textoOuNulo(q.param(QStringLiteral("UF")), codigoUF);
            },
            QString()); // no message of its own: the save's failure says it
    }
    return novas;
}

// The invoice's triggers run on an update of its own row, before the commit.
void TGravacaoNFVenda::Impl::disparaGatilhos()
{
    // Setting the id to itself changes no data but makes the database run the update triggers of
    // the row. They see what this transaction has written so far, so rows they depend on must be
    // written before this call.
    executa(
        prep, QStringLiteral("update TB_NFVENDA set ID_NFVENDA = ID_NFVENDA where ID_NFVENDA = :ID"),
        [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); }, QString());
}

} // namespace tavil::backoffice::sale_save
