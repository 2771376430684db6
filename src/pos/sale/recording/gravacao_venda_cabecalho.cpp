// GravaNFCe: the sale's header with its number under the series lock, the consumer, the NFC-e or CF-e row,
// then the register link, the imported documents and the items, all in the recording's own transaction.
#include <QDebug>

#include "fiscal/issuing/chave_nfe.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/contingency/contingencia.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_apoio.h"
#include "pos/sale/recording/gravacao_venda_impl.h"
#include "pos/sale/recording/gravacao_venda_reabertura.h"
#include "pos/sale/recording/numeracao_venda.h"
#include "pos/sale_data/grava_cabecalho_venda.h"
#include "pos/sale_data/grava_consumidor_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/composition_records.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using namespace apoio;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

// Reads the shared parameters in one call, inside the recording's transaction. It has to run
// before the numbering, the header and the fiscal document, which take `parametros` and `ambiente`
// from here.
void TGravacaoVenda::Impl::leParametros()
{
    const QHash<QString, QString> p = shared::LeParametrosCompartilhados(
        f.m_conexao, t,
        {QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("NFV_DESCONTO_CONDICIONAL"),
         QStringLiteral("NFCE_SERIE_PRODUCAO"), QStringLiteral("NFCE_SUBTRAIR_ICMS_DESON"),
         QStringLiteral("CALCULA_FCP_INTERNO"), QStringLiteral("NFCE_ZERAR_BC_PIS_COFINS_05"),
         QStringLiteral("BASE_OUTRAS_DESP"), QStringLiteral("BASE_FRETE"), QStringLiteral("BASE_SEGURO"),
         QStringLiteral("NFCE_DESONERACAO_CST20"), QStringLiteral("NFCE_DESONERACAO_CST4041"),
         QStringLiteral("NFE_EXCLUIR_VLRICMS_PISCOFINS"), QStringLiteral("EMITENTE_CRT"),
         QStringLiteral("NFE_ST_ULTIMA_COMPRA_AUT")});
    parametros = p;
    ambiente = p.value(QStringLiteral("NFCE_AMBIENTE"));
}

// A parameter that was not found reads as an empty text, so it counts as off.
bool TGravacaoVenda::Impl::flag(const char *chave) const
{
    return parametros.value(QString::fromLatin1(chave)) == QStringLiteral("S");
}

int TGravacaoVenda::Impl::reservaNumero()
{
    return ReservaNumeroSerie(f.m_conexao, t, serie, modelo, id, f.TentativasNumeracao);
}

int TGravacaoVenda::Impl::numeroHomologacao()
{
    return ReservaNumeroHomologacao(f.m_conexao, t, serie, f.TentativasNumeracao);
}

// Builds the complementary text in a fixed order: imported documents, the CF-e number, the text
// typed on the sale, then the settled receivables. It uses `numero` and the document kind, so both
// must be set before it is called.
QString TGravacaoVenda::Impl::textoComplementar()
{
    QString texto;
    // Puts the separator before every piece, the first included: pre-sale 123 and DAV 45 give
    // ";PV0000000123;DAV0000000045".
    const auto junta = [&](const QString &peca) { texto += QLatin1Char(';') + peca; };
    // Separates only when there is already some text, so a piece that comes first gets no leading
    // semicolon.
    const auto anexa = [&](const QString &peca) {
        if (!texto.trimmed().isEmpty())
            texto += QLatin1Char(';');
        texto += peca;
    };
    const TDocumentosImportadosVenda &importados = f.Aberta.importados;
    for (const TPreVendaImportadaVenda &preVenda : importados.preVendas) {
        const qint64 pv = preVenda.id;
        if (f.bModuloRestaurante && f.bBraskNovo) {
            Query q(f.m_conexao,
                    QStringLiteral(
                        "select SENHA, DESCRICAO_CARTAO, TIPO from TB_PREVENDA where ID_PREVENDA = :ID"),
                    &t);
            q.param(QStringLiteral("ID")).setInteger(pv);
            q.open();
            // A pre-sale that is not found adds nothing here, while the branch for the older card
            // table still writes its label with an empty card.
            if (q.eof())
                continue;
            const QString tipo = q.field(2).asString().trimmed();
            const QString cartao = q.field(1).asString();
            if (tipo == QStringLiteral("M"))
                junta(QStringLiteral("Consumo da mesa ") + cartao);
            else if (tipo == QStringLiteral("C"))
                junta(QStringLiteral("Consumo da comanda ") + cartao);
            else if (tipo == QStringLiteral("P"))
                junta(QStringLiteral("Consumo do pedido ") + cartao);
            const QString senha = q.field(0).asString().trimmed();
            // A SENHA of "0" or blank stands for no password and is left out of the text.
            if (senha != QStringLiteral("0") && !senha.isEmpty())
                junta(QStringLiteral("Senha:  ") + senha);
        } else if (f.bModuloRestaurante) {
            Query q(f.m_conexao,
                    QStringLiteral("select DESCRICAO from TB_PREVENDA_CARTAO where ID_PREVENDA = :ID"), &t);
            q.param(QStringLiteral("ID")).setInteger(pv);
            q.open();
            junta(QStringLiteral("Consumo da mesa ") + (q.eof() ? QString() : q.field(0).asString()));
        } else {
            junta(QStringLiteral("PV") + Zeros(pv, 10));
        }
    }
    for (const TDocumentoImportadoVenda &pedido : importados.pedidos)
        junta(QStringLiteral("DAV") + Zeros(pedido.id, 10));
    for (const TDocumentoImportadoVenda &os : importados.ordensServico)
        junta(QStringLiteral("DAVOS") + Zeros(os.id, 10));
    for (const TReceitaImportadaVenda &receita : importados.receitas)
        junta(QStringLiteral("Receita ") + ZerosTexto(receita.numero, 10));
    const QString infCpl = f.Aberta.cabecalho.informacaoComplementar;
    // The label is looked for in the typed text first, so a sale whose text already carries it
    // does not get it twice.
    if (f.m_tipoCFe == QStringLiteral("SAT") && !infCpl.contains(QStringLiteral("Número Tavil Store:")))
        anexa(QStringLiteral("Número Tavil Store: ") + ZerosTexto(QString::number(numero), 6));
    if (!infCpl.trimmed().isEmpty())
        anexa(infCpl);

    // Items settling receivables of earlier CFOP 5949 shipments.
    QStringList contas;
    // Several items may settle the same receivable; the repeats are dropped further down, by
    // document number.
    for (const TItemVendaPdv &i : f.Aberta.itens.linhas)
        if (i.idContaReceberRemessa > 0)
            contas << QString::number(i.idContaReceberRemessa);
    if (!contas.isEmpty()) {
        QString documentos;
        QStringList lista;
        for (const QString &c : contas) {
            Query q(f.m_conexao,
                    QStringLiteral(
                        "select distinct tcr.DOCUMENTO from TB_CONTA_RECEBER tcr where tcr.ID_CTAREC = :C"),
                    &t);
            q.param(QStringLiteral("C")).setInteger(c.toLongLong());
            for (q.open(); !q.eof(); q.next()) {
                // The query's distinct works within one receivable only; this list also keeps a
                // document shared by two receivables from being named twice.
                const QString d = q.field(0).asString().trimmed();
                if (!d.isEmpty() && !lista.contains(d))
                    lista << d;
            }
        }
        for (const QString &d : lista) {
            if (documentos.isEmpty()) {
                documentos = d;
            } else {
                // The earlier " e " turns into a comma before the next document is added, so only
                // the last pair is joined by it: "A", then "A e B", then "A, B e C".
                documentos.replace(QStringLiteral(" e "), QStringLiteral(", "));
                documentos += QStringLiteral(" e ") + d;
            }
        }
        // The decree is cited as soon as one item settles a receivable, even when none of those
        // receivables has a document number to name.
        anexa(QStringLiteral("NFC-e emitida conforme Decreto 56670/22"));
        if (!documentos.isEmpty())
            anexa(QStringLiteral("NFC-e vinculado a(s) parcela(s) nº ") + documentos);
    }
    return texto;
}

// Derives the header's payment form and instalment plan from the payments in the open sale,
// completes the defaults and writes the row. It needs `id`, `numero`, `serie` and `modelo` already
// settled.
void TGravacaoVenda::Impl::gravaCabecalho()
{
    const bool temPrazo = f.TemFormaPagamento(5);
    const bool temDebito = f.TemFormaPagamento(4);
    const bool temCredito = f.TemFormaPagamento(3);
    QVariant idParcela;
    int fmaPgto = 2;
    // With mixed payments the first match wins, in the order form 5, form 4, form 3, then
    // everything else. A sale paid with forms 3 and 5 is therefore recorded with payment form 3
    // and the plan chosen in the open sale.
    if (temPrazo) {
        fmaPgto = 3;
        idParcela = f.Aberta.cabecalho.idParcelamento;
    } else if (temDebito) {
        fmaPgto = 4;
        // The debit plan is found by its description, whatever its case; when no row matches,
        // `idParcela` stays invalid and the header gets 0.
        Query q(f.m_conexao,
                QStringLiteral("select ID_PARCELA from TB_PARCELAMENTO where upper(DESCRICAO) = upper(:D)"),
                &t);
        q.param(QStringLiteral("D")).setString(QStringLiteral("Cartão de Débito"));
        q.open();
        if (!q.eof())
            idParcela = q.field(0).asInteger();
    } else if (temCredito) {
        fmaPgto = 4;
        idParcela = 4;
    } else {
        idParcela = 2;
    }

    // This is a reference, so the default "0" below is written into the open sale too, and a
    // rollback puts the earlier value back.
    TCabecalhoVendaAberta &aberto = f.Aberta.cabecalho;
    if (aberto.indicadorIntermediador.isEmpty())
        aberto.indicadorIntermediador = QStringLiteral("0");
    const QString indIntermed = aberto.indicadorIntermediador;
    QString subtrai = aberto.subtraiIcmsDesonerado;
    // The sale's own choice comes first. Without one only an explicit "N" in the parameter gives
    // "N"; a missing parameter gives "S".
    if (subtrai.isEmpty())
        subtrai = parametros.value(QStringLiteral("NFCE_SUBTRAIR_ICMS_DESON")) == QStringLiteral("N")
                      ? QStringLiteral("N")
                      : QStringLiteral("S");

    TCabecalhoVendaPdv c;
    c.id = id;
    c.numero = numero;
    c.serie = serie;
    c.modelo = modelo;
    c.status = QStringLiteral("E");
    c.idCliente = f.Aberta.cliente.idCliente;
    c.idVendedor = aberto.idVendedor;
    // Any of the three forms 5, 4 or 3 gives 1, even when part of the sale was paid otherwise; a
    // sale with none of them gives 2.
    c.idNaturezaOperacao = temPrazo || temDebito || temCredito ? 1 : 2;
    c.idFormaPagamento = fmaPgto;
    c.idParcelamento = idParcela.isValid() ? int(idParcela.toLongLong()) : 0;
    c.idTabelaPreco = aberto.idTabelaPreco;
    c.indicadorIntermediador = indIntermed.left(1);
    // The intermediary is passed on only when the indicator is "1"; an id left in the open sale
    // under another indicator is not recorded.
    if (c.indicadorIntermediador == QStringLiteral("1"))
        c.idIntermediador = aberto.idIntermediador;
    // Only 4 is kept as it is; any other value in the open sale, 0 included, is recorded as "1".
    c.indicadorPresenca = aberto.indicadorPresenca == 4 ? QStringLiteral("4") : QStringLiteral("1");
    c.troco = aberto.troco;
    c.jurosParcelamento = aberto.jurosParcelamento;
    c.descontoCondicional = flag("NFV_DESCONTO_CONDICIONAL") ? QStringLiteral("S") : QStringLiteral("N");
    c.subtraiIcmsDesonerado = subtrai;
    c.informacaoComplementar = textoComplementar();
    c.informacaoFixa = aberto.informacaoFixa;
    c.idPdv = aberto.idPdv;
    // What the writer returns is kept rather than `c`, because VendaGravada must show the header
    // with the server's date and time.
    f.m_venda.cabecalho = GravaCabecalhoVenda(t, c, nova);
    f.etapa(TEtapaGravacaoVenda::Cabecalho, id);
}

// Without a name, CPF/CNPJ or e-mail there is no consumer row, and the observer does not hear the
// Consumidor step.
void TGravacaoVenda::Impl::gravaNomeConsumidor()
{
    const TClienteAberto &cliente = f.Aberta.cliente;
    if (cliente.nome.trimmed().isEmpty() && cliente.cpfCnpj.trimmed().isEmpty() &&
        cliente.email.trimmed().isEmpty())
        return;
    TConsumidorVendaPdv consumidor;
    // The row may exist for a CPF or an e-mail alone, so an empty name is filled with a generic
    // one.
    consumidor.nome = cliente.nome.isEmpty() ? QStringLiteral("CONSUMIDOR") : cliente.nome;
    consumidor.cpfCnpj = cliente.cpfCnpj;
    consumidor.email = cliente.email;
    consumidor.idPvCadastro = cliente.idPvCadastro;
    GravaConsumidorVenda(t, id, consumidor);
    f.m_venda.consumidor = consumidor;
    f.etapa(TEtapaGravacaoVenda::Consumidor, id);
}

// Builds the access key for an NFC-e and writes the document row. The key is made from the sale's
// id, series and number, so this comes after the numbering; a CF-e goes through without a key
// being built here.
void TGravacaoVenda::Impl::gravaDocumentoFiscal()
{
    if (f.m_tipoCFe != QStringLiteral("SAT")) {
        fiscal::TDadosChaveNFe d;
        d.idNFVenda = id;
        d.codigoCidadeEmitente = QString::number(TEmitente::ID_CIDADE);
        // `agora` is read once per recording, so the date in the key and the date of the document
        // row agree even when the recording crosses midnight.
        d.dataEmissao = f.agora().date();
        d.cnpjEmitente = TEmitente::CNPJ;
        d.modelo = 65;
        d.serie = serie.toInt();
        d.numero = numero;
        // An open contingency (an id above 0) makes this an offline issue, "9"; otherwise the
        // emission is normal, "1". The type is part of the key, so it must be known before the key
        // is built.
        d.tipoEmissao =
            TContingencia::IDContingencia(&f.m_conexao) > 0 ? QStringLiteral("9") : QStringLiteral("1");
        chave = fiscal::MontaChaveNFe(d, fiscal::SegredoCodigoNumerico(f.m_conexao), QString());
    }
    f.m_venda.documento = TDocumentoVendaPdv{f.m_tipoCFe, chave, QString()};
    GravaDocumentoVenda(t, id, f.m_venda.documento, f.agora().date(), ambiente);
    f.etapa(TEtapaGravacaoVenda::DocumentoFiscal, id);
}

// The restaurant pre-sales on the new tab control: each item is produced from its technical sheet and its
// inputs leave stock, leaving out the items deleted on the sale screen. A failed write ends the recording
// (its message was shown), so nothing of the sale stays.
void TGravacaoVenda::Impl::baixaFichasTecnicas()
{
    const TDocumentosImportadosVenda &importados = f.Aberta.importados;
    if (importados.preVendas.empty() || !f.bModuloRestaurante || !f.bBraskNovo)
        return;
    // Only real item ids, above 0, are handed on as exclusions.
    QList<int> excluidos;
    for (const int item : importados.itensPreVendaExcluidos)
        if (item > 0)
            excluidos << item;
    for (const TPreVendaImportadaVenda &preVenda : importados.preVendas)
        if (!shared::tFuncoesComposicao::Baixa_FichaTecnica(t, preVenda.id, excluidos))
            throw EGravacaoVenda(
                QStringLiteral("Não foi possível baixar a ficha técnica da pré-venda %1.").arg(preVenda.id));
    f.etapa(TEtapaGravacaoVenda::FichaTecnica);
}

// Writes the whole sale in dependency order: totals spread over the items, stock of the technical
// sheets, parameters, number, header, then the rows that hang on the sale's id. It neither commits
// nor rolls back; a failure leaves by exception and GravaNFCe undoes everything.
TDados_NF TGravacaoVenda::Impl::gravaNFCe(const QString &sTipoCFe, bool relancamento)
{
    // Anything other than "SAT", ignoring case and outer blanks, is recorded as an NFC-e.
    f.m_tipoCFe = sTipoCFe.trimmed().toUpper() == QStringLiteral("SAT") ? QStringLiteral("SAT")
                                                                        : QStringLiteral("NFCE");
    // A contingency re-run leaves the items' shares of discount, expenses, freight and insurance
    // as they stand in the open sale.
    if (!relancamento) {
        const TCabecalhoVendaAberta &aberto = f.Aberta.cabecalho;
        if (aberto.desconto > Currency())
            f.RateiaDesconto();
        if (aberto.despesas > Currency())
            f.RateiaDespesas();
        if (aberto.frete > Currency())
            f.RateiaFrete();
        if (aberto.seguro > Currency())
            f.RateiaSeguro();
    }
    // Cleared because some steps fill it only at times: without this, a sale with no consumer
    // would still show the one from the previous recording.
    f.m_venda = TDadosVendaPdv();
    // Comes before the numbering, so a technical sheet that cannot be written off ends the
    // recording before a series number is asked for.
    baixaFichasTecnicas();
    leParametros();

    const int existente = f.Aberta.cabecalho.idNFVenda;
    // An id already in the open sale means it was recorded before: it keeps its number, series and
    // model and takes no new number.
    nova = existente == 0;
    if (!nova) {
        id = existente;
        // The old rows must be replaced before anything is written anew under the same id, or the
        // new rows would meet the old ones. The query below still reads the number from the
        // TB_NFVENDA row.
        if (f.VendaReaberta().idNFVenda == id)
            SubstituiGravacaoReaberta(f.m_conexao, t, f.VendaReaberta());
        Query q(
            f.m_conexao,
            QStringLiteral("select NF_NUMERO, NF_SERIE, NF_MODELO from TB_NFVENDA where ID_NFVENDA = :ID"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        // A row without a number is refused just like a missing row, since there would be nothing
        // to record the sale under again.
        if (q.eof() || q.field(0).isNull())
            throw EGravacaoVenda(
                QStringLiteral("A venda %1 não foi encontrada para ser gravada novamente.").arg(id));
        numero = q.field(0).asInteger();
        serie = q.field(1).asString().trimmed();
        modelo = q.field(2).asString().trimmed();
    } else {
        // The id is drawn first because the numbering takes it as an argument.
        id = NovoId(t, QStringLiteral("GEN_TB_NFVENDA_ID"));
        const TNumeracaoVenda n = NumeraNovaVenda(f.m_conexao, t, f.m_tipoCFe, ambiente,
                                                  parametros.value(QStringLiteral("NFCE_SERIE_PRODUCAO")), id,
                                                  f.TentativasNumeracao);
        serie = n.serie;
        modelo = n.modelo;
        numero = n.numero;
    }
    // The header goes first: the consumer, document, register and item rows all refer to its id.
    gravaCabecalho();
    gravaNomeConsumidor();
    gravaDocumentoFiscal();
    AtualizaStatusDocumentosImportados();
    f.GravaPDVVenda(id, f.Aberta.cabecalho.idPdv);
    GravaItens();
    MarcaItensPreVendaExcluidos();
    // Exactly one of the two runs, chosen by whether the sale carries a consignment order id above
    // 0.
    if (f.iID_PEDVenda_Consignado < 1)
        FinalizaDevolucaoConsignado(f.iIDPedVenda, id);
    else
        VinculaNFCeConsignado(id);
    f.etapa(TEtapaGravacaoVenda::Itens, id);

    // Fires the update triggers of TB_NFVENDA once the whole sale is written; a failure is left alone.
    try {
        // The update sets the id to itself, so it changes no value by itself. The savepoint
        // confines a failure of the triggers to this statement, leaving the sale already written
        // in the transaction intact.
        t.setSavepoint(QStringLiteral("TOQUE_NFVENDA"));
        Executa(t, QStringLiteral(" update tb_nfvenda set id_nfvenda = id_nfvenda where id_nfvenda = :id "),
                [&](Query &q) { q.param(QStringLiteral("id")).setInteger(id); });
        t.releaseSavepoint(QStringLiteral("TOQUE_NFVENDA"));
    } catch (const DbError &e) {
        // With the connection gone the transaction cannot be committed any more, so this failure
        // has to end the recording instead of being passed over.
        if (e.isLostConnection())
            throw;
        try {
            t.rollbackToSavepoint(QStringLiteral("TOQUE_NFVENDA"));
        } catch (const DbError &) {
        }
    }
    return {id, QString::number(numero), serie, modelo};
}

// Opens the transaction and runs the write steps in it. On success the transaction stays open for
// the payments and money postings, and the caller ends it with Confirma or Desfaz.
TDados_NF TGravacaoVenda::GravaNFCe(const QString &sTipoCFe, bool AIsContingRelaunch)
{
    // Checked outside the try block: refusing a second call must not reach the handler, whose
    // Desfaz would roll back the recording in progress.
    if (GravacaoAberta())
        throw EGravacaoVenda(QStringLiteral("Já existe uma gravação desta venda em andamento."));
    // What the recording's routines say is kept: a failure shows it once the recording is undone; after a
    // recording it goes to the caller's keeping (shown after its commit).
    shared::TMensagensAdiadas mensagens;
    try {
        Impl impl(*this, transacaoAberta());
        TDados_NF r = impl.gravaNFCe(sTipoCFe, AIsContingRelaunch);
        mensagens.Mostra();
        return r;
    } catch (...) {
        // The rollback comes before the messages, so a dialog waiting for the cashier does not
        // keep the transaction and its series lock open.
        Desfaz();
        mensagens.Mostra(true);
        // Rethrows the exception in hand, so it must be called inside this handler; it never
        // returns, which is why no value follows.
        RelancaFalhaGravacaoNFCe();
    }
}

} // namespace tavil::pos
