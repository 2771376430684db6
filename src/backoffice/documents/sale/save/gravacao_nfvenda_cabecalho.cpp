// The sale invoice's save: the header row, its number under the series' lock and the carrier.
#include "backoffice/documents/sale/save/gravacao_nfvenda_impl.h"

#include "shared/routines/db/em_uso_outra_estacao.h"

namespace tavil::backoffice::sale_save {

// Writes the invoice's header row and carrier row, and clears the rows of a recorded invoice
// before its lines are written again. gravaCabecalho drives the header: for a new invoice
// proximaDaSerie locks the series row and gives the number, executaCabecalho writes the row, and
// confereNumeroLivre then looks for another invoice with that number. These steps share the
// transaction t and the fields id, numero, serie, modelo and nova, with the form's values read
// from cab. The series lock lasts as long as the transaction, so number and header must be
// committed together. Failures meant for the user leave as FalhaEtapa.
void TGravacaoNFVenda::Impl::etapa(TEtapaGravacaoNFVenda e, int n, int total, const QString &txt)
{
    if (g.m_observador)
        g.m_observador->Etapa(e, n, total, txt);
}

namespace {

// Attempts at the series row while other stations' saves end one after the other (each conflict is another
// station's committed invoice).
constexpr int kTentativasSerie = 60;

// The station goes on a second line, after the \r; with an empty name the message is the first
// sentence alone.
QString mensagemSerieEmUso(const QString &estacao)
{
    return QStringLiteral("Série em uso por outra estação; tente novamente.") +
           (estacao.isEmpty() ? QString() : QStringLiteral("\rEstação: ") + estacao);
}

} // namespace

// A new invoice takes its series' row first, locked until the commit, and reads the next number under the
// lock: a second station saving on the series waits for this one and then reads the number it left. A wait
// that ends in a conflict (the other station committed) takes the row again; one that runs out while the
// other station still holds it says which station that is. A recorded invoice keeps its number.
int TGravacaoNFVenda::Impl::proximaDaSerie()
{
    // The same savepoint name serves each attempt: it is released on success and rolled back on a
    // conflict, so a failed wait undoes nothing the save did before it.
    const QString ponto = QStringLiteral("SERIE_NFVENDA");
    // The loop has no end condition: it leaves by the return or by a throw, at the latest when
    // attempt 60 ends in a conflict.
    for (int tentativa = 1;; ++tentativa) {
        t.setSavepoint(ponto);
        try {
            // Stays 1 when the series has no row yet or its NF_PROXIMA is null.
            int proxima = 1;
            {
                // "with lock" takes the row when it is fetched. NF_PROXIMA is only read here, not
                // moved forward, so a second call before anything changes the row gives the same
                // number. The inner block ends the query before the savepoint is released.
                Query q(g.m_conexao,
                        QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = :S and "
                                       "NF_MODELO = :M with lock"),
                        &t);
                q.param(QStringLiteral("S")).setString(serie);
                q.param(QStringLiteral("M")).setString(modelo);
                q.open();
                if (!q.eof() && !q.field(0).isNull())
                    proxima = q.field(0).asInteger();
            }
            // Releasing the savepoint keeps the row lock, which belongs to the transaction.
            t.releaseSavepoint(ponto);
            return proxima;
        } catch (const DbError &e) {
            // Only a conflict is worth another attempt; a lost connection or any other database
            // error ends the save at once, and the last value tells the caller whether the
            // connection was lost.
            if (e.isLostConnection() || !e.isDeadlock())
                throw FalhaEtapa{QStringLiteral("Erro na gravação na tabela de venda."), MessageKind::Error,
                                 e.message(), e.isLostConnection()};
            try {
                // A failure here is swallowed so that the first error, still in e, is the one
                // examined and reported.
                t.rollbackToSavepoint(ponto);
            } catch (const DbError &) {
            }
            // Null and empty differ here: a null name means no holder was found and the row is
            // tried again, while a name that is empty but not null still ends the wait, with the
            // message that names no station.
            const QString estacao = shared::EstacaoQueTrava(g.m_conexao, e.message());
            if (!estacao.isNull() || tentativa >= kTentativasSerie)
                throw FalhaEtapa{mensagemSerieEmUso(estacao), MessageKind::Warning, e.message()};
        }
    }
}

// Gives "1" for a contributor. Otherwise the client's CPF, the ICMS ST value and the
// NaoContribuinte1 flag choose between "9" and "2".
QString TGravacaoNFVenda::Impl::iedest()
{
    const auto &e = g.m_dados.estado;
    if (g.m_contexto.contribuinte)
        return QStringLiteral("1");
    // Stays empty when the client has no TB_CLI_PF row, or when the CPF there is null or blank.
    QString cpf;
    Query q(g.m_conexao, QStringLiteral("select CPF from TB_CLI_PF where ID_CLIENTE = :C"), &t);
    q.param(QStringLiteral("C")).setInteger(inteiro(cab, "ID_CLIENTE"));
    q.open();
    if (!q.eof() && !q.field(0).isNull())
        cpf = q.field(0).asString().trimmed();
    // With NaoContribuinte1 set, a client with a CPF and ST of 0.00 gets "9"; the same client with
    // ST of 10.00 skips this branch and gets "2".
    if (cpf.isEmpty() || valor(cab, "VLR_ICMS_ST") <= Currency())
        return e.NaoContribuinte1 ? QStringLiteral("9") : QStringLiteral("2");
    return QStringLiteral("2");
}

// One statement serves new and recorded invoices, matched by ID_NFVENDA, so it can also run again
// on a retry. Database errors leave as DbError, because gravaCabecalho needs their text to decide
// between a retry and a message.
void TGravacaoNFVenda::Impl::executaCabecalho()
{
    const auto &e = g.m_dados.estado;
    const QString indPres = texto(cab, "IND_PRES").left(1);
    const bool presenca = backoffice::sale::IndicadorPresencaInformado(indPres);
    QString indIntermed = texto(cab, "IND_INTERMED");
    // With presence informed, an empty IND_INTERMED is written as "0" and ID_INTERMED as null; "1"
    // lets ID_INTERMED through. Without presence both go null, whatever cab holds.
    if (presenca && indIntermed.isEmpty())
        indIntermed = QStringLiteral("0");
    const QString prodRev = texto(cab, "PROD_REV").trimmed();

    // An update overwrites every column listed, nulls included, so each parameter must be bound
    // from the current state. ENT_SAI is the one column with a fixed value.
    Query q(g.m_conexao,
            QStringLiteral(
                "update or insert into TB_NFVENDA (ID_NFVENDA, ID_NATOPE, ID_VENDEDOR, ID_CLIENTE, "
                "NF_NUMERO, "
                "NF_SERIE, NF_MODELO, DT_EMISSAO, DT_SAIDA, HR_SAIDA, ESPECIE, MARCA, NUM_VOLUM, TIPO_FRETE, "
                "PES_LIQUID, PES_BRUTO, QTD_VOLUM, VLR_TROCO, VLR_JUROS_PARCELAMENTO, STATUS, ENT_SAI, "
                "ID_FMAPGTO, ID_PARCELA, PROD_REV, INF_COMP_FIXA, INF_COMP_EDIT, DESCONTO_CONDICIONAL, "
                "IND_IE_DEST, IND_PRES, ENDERECO_ENTREGA, SUBTRAI_ICMS_DESON, ID_FORNEC_RETIRADA, "
                "ID_CLIENTE_ENTREGA, IND_INTERMED, ID_INTERMED, NOTA_EMPENHO_COMPRA, PEDIDO_COMPRA, "
                "CONTRATO_COMPRA, ID_TAB_PRECO, IMPOSTOS_AJUSTADOS_GR, ID_END_CMPL, VENDA_INTERNA, CFOP, "
                "VLR_TOTAL, VLR_TOTPROD, VLR_TOTSERV, VLR_DESC, VLR_FRETE, VLR_SEGURO, VLR_DESP, VLR_IPI, "
                "BASEICMS, VLR_ICMS, BASEICMSST, VLR_ICMS_ST) values (:ID_NFVENDA, :ID_NATOPE, :ID_VENDEDOR, "
                ":ID_CLIENTE, :NF_NUMERO, :NF_SERIE, :NF_MODELO, :DT_EMISSAO, :DT_SAIDA, :HR_SAIDA, "
                ":ESPECIE, "
                ":MARCA, :NUM_VOLUM, :TIPO_FRETE, :PES_LIQUID, :PES_BRUTO, :QTD_VOLUM, :VLR_TROCO, "
                ":VLR_JUROS_PARCELAMENTO, :STATUS, '1', :ID_FMAPGTO, :ID_PARCELA, :PROD_REV, :INF_COMP_FIXA, "
                ":INF_COMP_EDIT, :DESCONTO_CONDICIONAL, :IND_IE_DEST, :IND_PRES, :ENDERECO_ENTREGA, "
                ":SUBTRAI_ICMS_DESON, :ID_FORNEC_RETIRADA, :ID_CLIENTE_ENTREGA, :IND_INTERMED, :ID_INTERMED, "
                ":NOTA_EMPENHO_COMPRA, :PEDIDO_COMPRA, :CONTRATO_COMPRA, :ID_TAB_PRECO, "
                ":IMPOSTOS_AJUSTADOS_GR, :ID_END_CMPL, :VENDA_INTERNA, :CFOP, :VLR_TOTAL, :VLR_TOTPROD, "
                ":VLR_TOTSERV, :VLR_DESC, :VLR_FRETE, :VLR_SEGURO, :VLR_DESP, :VLR_IPI, :BASEICMS, "
                ":VLR_ICMS, "
                ":BASEICMSST, :VLR_ICMS_ST) matching (ID_NFVENDA)"),
            &t);
    auto p = [&](const char *n) -> Param & { return q.param(QString::fromLatin1(n)); };
    p("ID_NFVENDA").setInteger(id);
    p("ID_NATOPE").setInteger(inteiro(cab, "ID_NATOPE"));
    inteiroOuNulo(p("ID_VENDEDOR"), inteiro(cab, "ID_VENDEDOR"), 0);
    // The field itself is asked, since an integer read from it cannot tell null from 0; this null
    // has the last word over the line before.
    if (cab.fieldByName(QStringLiteral("ID_VENDEDOR")).isNull())
        p("ID_VENDEDOR").setNull();
    p("ID_CLIENTE").setInteger(inteiro(cab, "ID_CLIENTE"));
    p("NF_NUMERO").setInteger(numero);
    p("NF_SERIE").setString(serie);
    p("NF_MODELO").setString(modelo);
    // A recorded invoice is written back with the status it had, so saving it again does not
    // change it; "E" is for a new one or one with no recorded status.
    p("STATUS").setString(nova || statusGravado.isEmpty() ? QStringLiteral("E") : statusGravado);
    p("DT_EMISSAO").setDate(cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate());
    p("DT_SAIDA")
        .setDate(cab.fieldByName(QStringLiteral("DT_SAIDA")).isNull()
                     ? QDate()
                     : cab.fieldByName(QStringLiteral("DT_SAIDA")).asDate());
    const auto &hr = cab.fieldByName(QStringLiteral("HR_SAIDA"));
    const QVariant hora = hr.value();
    // The field may hold a time or a date with time. A QTime does not convert through toDateTime
    // and would come out invalid, so it is taken directly.
    p("HR_SAIDA")
        .setTime(!hora.isValid()                     ? QTime()
                 : hora.typeId() == QMetaType::QTime ? hora.toTime()
                                                     : hora.toDateTime().time());
    for (const char *c :
         {"ESPECIE", "MARCA", "NUM_VOLUM", "NOTA_EMPENHO_COMPRA", "PEDIDO_COMPRA", "CONTRATO_COMPRA"})
        textoOuNulo(p(c), texto(cab, c));
    p("TIPO_FRETE").setString(texto(cab, "TIPO_FRETE"));
    // Each name is both the field in cab and the parameter in the statement, so a name added here
    // must exist in both.
    for (const char *c : {"PES_LIQUID", "PES_BRUTO", "QTD_VOLUM", "VLR_TROCO", "VLR_JUROS_PARCELAMENTO",
                          "VLR_TOTAL", "VLR_TOTPROD", "VLR_TOTSERV", "VLR_DESC", "VLR_FRETE", "VLR_SEGURO",
                          "VLR_DESP", "VLR_IPI", "BASEICMS", "VLR_ICMS", "BASEICMSST", "VLR_ICMS_ST"})
        p(c).setCurrency(valor(cab, c));
    p("ID_FMAPGTO").setInteger(inteiro(cab, "ID_FMAPGTO"));
    p("ID_PARCELA").setInteger(inteiro(cab, "ID_PARCELA"));
    p("PROD_REV").setString(prodRev.isEmpty() ? QStringLiteral("N") : prodRev);
    // Empty text is stored as null, not as an empty blob.
    for (const char *c : {"INF_COMP_FIXA", "INF_COMP_EDIT"}) {
        const QString v = texto(cab, c);
        if (v.isEmpty())
            p(c).setNull();
        else
            p(c).setTextBlob(v);
    }
    p("DESCONTO_CONDICIONAL").setString(e.bDescontoCondicional ? QStringLiteral("T") : QStringLiteral("F"));
    // Taken from cab as it stands: iedest() is not called here, so its result must be in the field
    // before this runs.
    p("IND_IE_DEST").setString(texto(cab, "IND_IE_DEST"));
    p("IND_PRES").setString(indPres);
    p("ENDERECO_ENTREGA").setString(texto(cab, "ENDERECO_ENTREGA"));
    p("SUBTRAI_ICMS_DESON").setString(texto(cab, "SUBTRAI_ICMS_DESON"));
    inteiroOuNulo(p("ID_FORNEC_RETIRADA"), inteiro(cab, "ID_FORNEC_RETIRADA"));
    inteiroOuNulo(p("ID_CLIENTE_ENTREGA"), inteiro(cab, "ID_CLIENTE_ENTREGA"));
    if (presenca)
        p("IND_INTERMED").setString(indIntermed.left(1));
    else
        p("IND_INTERMED").setNull();
    if (presenca && indIntermed.startsWith(QLatin1Char('1')))
        inteiroOuNulo(p("ID_INTERMED"), inteiro(cab, "ID_INTERMED"), 0);
    else
        p("ID_INTERMED").setNull();
    inteiroOuNulo(p("ID_TAB_PRECO"), g.m_contexto.idTabelaPreco);
    // Written as "S" or null, never as "N".
    if (e.Prefatura)
        p("IMPOSTOS_AJUSTADOS_GR").setString(QStringLiteral("S"));
    else
        p("IMPOSTOS_AJUSTADOS_GR").setNull();
    inteiroOuNulo(p("ID_END_CMPL"), inteiro(cab, "ID_END_CMPL"));
    p("VENDA_INTERNA").setInteger(e.cbVendaInterna ? 1 : 0);
    textoOuNulo(p("CFOP"), e.EditCFOP);
    q.execute();
}

// A new invoice's number must be free on its series. The series row is locked by now (taken before the
// number was read), so a second station saving on the series waits for this transaction and every
// number recorded before is seen. There is no unique key on model, series and number: the table also
// holds documents of other issuers (mirrored purchases) that may carry the same number.
void TGravacaoNFVenda::Impl::confereNumeroLivre()
{
    if (!nova)
        return;
    // The header is already written in this transaction, so without the ID_NFVENDA condition the
    // query would find the invoice itself and refuse it.
    Query q(g.m_conexao,
            QStringLiteral("select first 1 1 from TB_NFVENDA where NF_MODELO = :M and NF_SERIE = :S and "
                           "NF_NUMERO = :N and ID_NFVENDA <> :ID"),
            &t);
    q.param(QStringLiteral("M")).setString(modelo);
    q.param(QStringLiteral("S")).setString(serie);
    q.param(QStringLiteral("N")).setInteger(numero);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // Being a FalhaEtapa and not a DbError, this passes the retry loop's catch and ends the save
    // without another attempt.
    if (!q.eof())
        throw FalhaEtapa{mensagemNumeroUsado(), MessageKind::Warning, QString()};
}

// The header with its number: retries after a deadlock (1 s apart, three attempts), one more attempt
// with a fresh number when the series' trigger was in the conflict, and the key-violation message.
void TGravacaoNFVenda::Impl::gravaCabecalho()
{
    const QString erroVenda = QStringLiteral("Erro na gravação na tabela de venda.");
    int retentativas = 0;
    QString erro;
    bool perdida = false;
    for (;;) {
        // The number is read again on each attempt, since another station may have moved the
        // series during the pause.
        if (nova)
            numero = proximaDaSerie();
        try {
            executaCabecalho();
            confereNumeroLivre();
            return;
        } catch (const DbError &e) {
            // The series row is still held by another station after the wait: no retry.
            const QString estacao = shared::EstacaoQueTrava(g.m_conexao, e.message());
            if (!estacao.isNull())
                throw FalhaEtapa{mensagemSerieEmUso(estacao), MessageKind::Warning, e.message()};
            // The first and second deadlocks each pause and go round again; the third finds
            // retentativas at 2 and falls through to the checks after the loop.
            if (e.contains(QStringLiteral("DEADLOCK")) && retentativas < 2) {
                platform::sleepFor(std::chrono::milliseconds(1000));
                ++retentativas;
                continue;
            }
            // Text and connection state are copied because the exception is gone once the loop is
            // left.
            erro = e.message();
            perdida = e.isLostConnection();
            break;
        }
    }
    // Both texts must be in the error: a deadlock that does not name the trigger goes on to the
    // messages below.
    if (platform::db::errorTextContains(erro, QStringLiteral("deadlock")) &&
        platform::db::errorTextContains(erro, QStringLiteral("GERA_ID_SERIE_MODELO"))) {
        platform::sleepFor(std::chrono::milliseconds(2000));
        numero = proximaDaSerie();
        try {
            executaCabecalho();
        } catch (const DbError &e) {
            // This attempt is the last: a database error from it is reported as it comes, with no
            // further retry.
            throw FalhaEtapa{erroVenda, MessageKind::Error, e.message(), e.isLostConnection()};
        }
        confereNumeroLivre();
        return;
    }
    if (platform::db::errorTextContains(erro,
                                        QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")))
        throw FalhaEtapa{mensagemNumeroUsado(), MessageKind::Warning, erro};
    throw FalhaEtapa{erroVenda, MessageKind::Error, erro, perdida};
}

void TGravacaoNFVenda::Impl::gravaTransportador()
{
    const auto &ctx = g.m_contexto;
    const QString placa = texto(cab, "PLA_VEICULO").trimmed();
    // The plate is trimmed first, so one made of blanks counts as none; with no carrier text
    // either, the invoice gets no carrier row.
    if (ctx.textoTransportadora.isEmpty() && placa.isEmpty())
        return;
    // A plain insert, unlike the header's statement: a recorded invoice's old carrier row must
    // already be gone, which apagaAnteriores sees to.
    executa(
        prep,
        QStringLiteral("insert into TB_NFV_TRANSPORTADOR (ID_NFVENDA, ID_FORNEC, ANTT, PLA_VEICULO, "
                       "UF_VEICULO) values (:ID, :F, :ANTT, :PLACA, :UF)"),
        [&](Query &q) {
            q.param(QStringLiteral("ID")).setInteger(id);
            // The carrier's text decides: if it was cleared while ID_TRANSPORTA still holds 7 and
            // a plate is filled in, the row is written from 0, not 7.
            inteiroOuNulo(q.param(QStringLiteral("F")),
                          ctx.textoTransportadora.isEmpty() ? 0 : inteiro(cab, "ID_TRANSPORTA"));
            textoOuNulo(q.param(QStringLiteral("ANTT")), texto(cab, "ANTT").trimmed());
            textoOuNulo(q.param(QStringLiteral("PLACA")), placa);
            textoOuNulo(q.param(QStringLiteral("UF")), texto(cab, "UF_VEICULO"));
        },
        QStringLiteral("Erro na gravação da tabela de Vendas (Transportador)."));
}

// A recorded invoice: its carrier row and every line with its child rows go; the lines are written
// again from the datasets.
void TGravacaoNFVenda::Impl::apagaAnteriores()
{
    // The header row is not deleted, since executaCabecalho updates it in place.
    executa(
        prep, QStringLiteral("delete from TB_NFV_TRANSPORTADOR where ID_NFVENDA = :ID"),
        [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); },
        QStringLiteral("Erro na exclusão da tabela de vínculo com o transportador"), MessageKind::Warning);
    // Child rows are found through TB_NFV_ITEM, so they must go while the lines still exist;
    // afterwards the subselect would find nothing. A table name cannot be a parameter, so it is
    // put into the text from the constant list, and each table brings its own message and kind.
    for (const TTabelaFilha &filha : kTabelasFilhas)
        executa(
            prep,
            QStringLiteral("delete from %1 where ID_NFVITEM in (select ID_NFVITEM from TB_NFV_ITEM where "
                           "ID_NFVENDA = :ID)")
                .arg(QString::fromLatin1(filha.tabela)),
            [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); },
            QString::fromUtf8(filha.mensagem), filha.tipo);
    // Last, once no child table needs the lines to find its rows.
    executa(
        prep, QStringLiteral("delete from TB_NFV_ITEM where ID_NFVENDA = :ID"),
        [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); },
        QStringLiteral("Erro na exclusão da tabela de Item"), MessageKind::Information);
}

} // namespace tavil::backoffice::sale_save
