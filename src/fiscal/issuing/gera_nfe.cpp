/*
 * Builds and signs one NF-e or NFC-e from a stored sale or from the store's own entry of a
 * purchase. Executa wraps executa, which opens a single transaction, loads the document's rows
 * into members and then runs the monta steps in order on one document of the component, ending
 * with GerarXML and Assinar. m_venda, set by selecionaDocumento, chooses between the sale and
 * purchase tables in the steps after it, so that step has to run first. A refusal shows its
 * message and returns false. Messages are held back while the transaction is open, and m_commit
 * decides whether the destructor commits or rolls back.
 */
#include "fiscal/issuing/gera_nfe.h"

#include <algorithm>
#include <utility>

#include "fiscal/dfe/access_key.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/regras_nfe_produto.h"
#include "fiscal/issuing/texto_integridade_nfe.h"
#include "fiscal/issuing/xml_existente_nfe.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/taxes/tributos_estado.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::Currency;
using platform::db::Query;
using platform::db::Transaction;
using shared::ApenasNumeros;
using shared::LeParametro;
using shared::MostraMensagem;

namespace {

const QStringList kStatusProcessado = {QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102"),
                                       QStringLiteral("110"), QStringLiteral("151"), QStringLiteral("301"),
                                       QStringLiteral("302"), QStringLiteral("303")};

// The documents a sale (or the store's entry of a purchase) refers to: those of a normal purpose first, so
// that the last row gives the document its purpose (complementary, adjustment or return) whatever else it
// refers to; then by source and key.
QString Vinculos(bool venda)
{
    // A null FINALIDADE falls into the else branch and sorts with the normal ones. With purposes 2
    // and 1 the row of 1 comes first and the row of 2 last. parcelasDaVenda depends on this order
    // too, as it judges the links by the first row.
    return (venda ? QStringLiteral("select * from V_NFVENDA_VINCULO where ID_NFVENDA = :ID ")
                  : QStringLiteral("select * from V_NFCOMPRA_VINCULO where ID_NFCOMPRA = :ID ")) +
           QStringLiteral("order by case when FINALIDADE in ('2', '3', '4') then 1 else 0 end, ORIGEM, "
                          "ID_VINCULO");
}

} // namespace

TGeraNFe::TGeraNFe(platform::db::Connection &conexao, qint64 idNFVenda, TfscModeloDF modelo, bool preFatura)
    : IdentificacaoPrograma(TextoIntegridadeNFe()), m_conexao(conexao), m_id(idNFVenda), m_modelo(modelo),
      m_preFatura(preFatura)
{
}

// Ends a transaction that Executa left open, committing only while m_commit holds. An owner that
// keeps the object alive therefore also keeps the transaction alive.
TGeraNFe::~TGeraNFe()
{
    if (m_transacao && m_transacao->isActive()) {
        // An exception leaving a destructor would terminate the program, so a failing commit or
        // rollback is swallowed here.
        try {
            if (m_commit)
                m_transacao->commit();
            else
                m_transacao->rollback();
        } catch (...) {
        }
    }
    // Comes after the transaction has ended, so that no message waits for the user while records
    // are still held.
    mostraMensagens();
}

void TGeraNFe::mostraMensagens()
{
    // The member is emptied before Mostra runs, so a second call, even one made while the messages
    // are showing, finds nothing to show. The temporary owner deletes the object at the end of the
    // statement.
    if (m_mensagens)
        std::exchange(m_mensagens, nullptr)->Mostra();
}

QString TGeraNFe::XMLAssinado() const
{
    // Gives an empty text until a run has signed its document. The count is checked as well,
    // because Items(0) needs an existing document.
    if (!m_assinado || !m_nfe || m_nfe->NotasFiscais.Count() == 0)
        return {};
    return m_nfe->NotasFiscais.Items(0).XMLAssinado();
}

// Runs executa and settles what happens to its transaction. On success the transaction stays open
// with the messages still held, so that the caller can do more work in it before it ends through
// Encerra or the destructor.
bool TGeraNFe::Executa()
{
    // The messages are kept until its transaction ended (Encerra): a refusal ends it here.
    m_mensagens = std::make_unique<shared::TMensagensAdiadas>();
    bool pronto = false;
    try {
        pronto = executa();
    } catch (const TPerguntaFaturasPendente &) {
        // Cleared before Encerra because this flag chooses between commit and rollback, and the
        // interrupted attempt must leave nothing behind.
        m_commit = false;
        Encerra();
        // With AdiaPergunta the caller gets false and the question stays pending:
        // m_perguntaFaturas keeps its value, whereas the path below clears it once ImportaFaturas
        // holds the answer.
        if (AdiaPergunta)
            return false;
        // Asked only after Encerra, so the transaction does not wait for the user's answer.
        ImportaFaturas = PerguntaImportacaoFaturas();
        m_perguntaFaturas = false;
        // The second attempt must not inherit the state of the first. If m_commit stayed false, a
        // run that succeeds would still be rolled back by the destructor.
        m_commit = true;
        m_assinado = false;
        m_erro.clear();
        // Starts again from the beginning, with a new component, a new transaction and freshly
        // read rows, since the answer may change what is built.
        return Executa();
    }
    // A refusal ends the transaction here. An error that is to be forwarded (m_erro filled and
    // EncaminhaErros set) leaves it open for the caller, with m_commit already false, so the
    // destructor rolls it back if nobody ends it earlier.
    if (!pronto && (m_erro.isEmpty() || !EncaminhaErros))
        Encerra();
    return pronto;
}

// Does the issue itself and returns true only when the document is signed. The checks that can
// refuse run before anything is added to the component where possible, and each refusal has to
// return before the next step uses its data.
bool TGeraNFe::executa()
{
    // Step 1: parameters, component, transaction.
    m_versao400 = LeParametro(m_conexao, QStringLiteral("NFE-VERSAO")) == QLatin1String("4.00");
    // Replacing the component also destroys the documents of an earlier run, so m_doc must not be
    // used again until it is set below.
    m_nfe = std::make_unique<TFscNFe>();
    ConfiguraComponenteNFe(*m_nfe, m_modelo, m_conexao);
    m_transacao = std::make_unique<Transaction>(m_conexao, shared::OpcoesTransacaoGravacao());

    // Steps 2 to 6.
    if (!selecionaDocumento() || !verificaPagamentosTEF())
        return false;
    // Needs m_nfeLinha, m_documento and m_venda from selecionaDocumento, which is why it cannot
    // move above that check.
    abreDemais();
    // Trimmed because a fixed-width column comes padded with blanks, and "100 " would not be found
    // in the list.
    if (kStatusProcessado.contains(m_nfeLinha.texto(QStringLiteral("STATUS")).trimmed())) {
        MostraMensagem(QStringLiteral("Selecione uma nota fiscal não processada"),
                       platform::MessageKind::Information);
        return false;
    }
    // The NFC-e builds its key the same way (model 65, normal emission).
    if (!montaChave())
        return false;
    if (m_modelo == TfscModeloDF::moNFe) {
        // A document whose authorised (or cancelled, voided, denied) XML is already on disk is not
        // built again.
        const TXMLExistenteNFe existente = VerificaXMLExistenteNFe(m_chave, TfscModeloDF::moNFe, m_conexao);
        // Both conditions are needed: the file must carry this document's own protocol and its
        // status must be in the list. A status of 204, for example, is not listed, so the document
        // is built again.
        if (existente.protocoloProprio && kStatusProcessado.contains(QString::number(existente.status))) {
            MostraMensagem(QStringLiteral("Arquivo XML desta nota já criado. \rnão é possivel efetuar esse "
                                          "procedimento - Cód. Status - ") +
                               QString::number(existente.status),
                           platform::MessageKind::Information);
            return false;
        }
    }

    // Steps 7 to 12, then the signature; an error ends the issue with its text.
    try {
        // Leaves exactly one document in the component, so that Items(0) below and in XMLAssinado
        // is the one built here.
        m_nfe->NotasFiscais.Clear();
        // m_doc points into the component's list and owns nothing. Clearing the list or replacing
        // m_nfe makes it invalid, so it is set anew on each run.
        m_doc = &m_nfe->NotasFiscais.Add().NFe();
        if (!montaIde())
            return false;
        montaEmitente();
        montaResponsavelTecnico();
        montaDestino();
        // Evaluated from left to right and stopped at the first refusal: the NCM of the items is
        // checked before any item is built, so the user gets the full list of products to correct
        // at once.
        if (!montaDestinatario() || !verificaNCM() || !montaItens())
            return false;
        montaTotais();
        if (!montaTransporte())
            return false;
        if (!montaInformacoes())
            return false;
        montaPagamentosCobranca();
        montaIntermediador();
        NotaFiscal &nota = m_nfe->NotasFiscais.Items(0);
        // The signature covers the content of the XML, so the XML has to be complete first. Any
        // change to the document after Assinar would make the signature wrong.
        nota.GerarXML();
        nota.Assinar();
        // Set last, so that XMLAssinado stays empty when generating or signing throws.
        m_assinado = true;
    } catch (const std::exception &e) {
        // Whatever the steps wrote in the transaction is to be rolled back. The text stays in
        // m_erro for a caller that set EncaminhaErros; otherwise it is shown here, and Executa
        // ends the transaction.
        m_commit = false;
        m_erro = QString::fromUtf8(e.what());
        if (!EncaminhaErros)
            MostraMensagem(m_erro, platform::MessageKind::Error);
        return false;
    }
    return true;
}

// Finds the issuer, the NF-e row and the sale or purchase behind it. It sets m_venda and
// m_colunaLinha, which abreDemais uses to choose its queries.
bool TGeraNFe::selecionaDocumento()
{
    Transaction &t = *m_transacao;
    // The condition 0 = :ID with the value 0 is true for every row. It is there because
    // PrimeiraLinha binds an :ID parameter, which this query has no other use for.
    m_emitente =
        PrimeiraLinha(m_conexao, t, QStringLiteral("select first 1 * from V_EMITENTE where 0 = :ID"), 0);
    // A state without a rate counts as a rate of zero.
    m_taxaST =
        shared::TaxaSTDoEstado(m_conexao, m_emitente.texto(QStringLiteral("UF")), &t).value_or(Currency());
    m_nfeLinha =
        PrimeiraLinha(m_conexao, t, QStringLiteral("select * from V_NFE where ID_NFVENDA = :ID"), m_id);
    // Only the value "0" means a purchase; any other text, an empty one included, is handled as a
    // sale.
    m_venda = m_nfeLinha.texto(QStringLiteral("TIPO")) != QLatin1String("0");
    m_colunaLinha = m_venda ? QStringLiteral("ID_NFVITEM") : QStringLiteral("ID_NFCITEM");
    if (m_venda) {
        m_documento =
            PrimeiraLinha(m_conexao, t, QStringLiteral("select * from V_NFV where ID_NFVENDA = :ID"), m_id);
    } else {
        // The purchase is the one the NF-e row names (its number and supplier alone may repeat).
        m_documento =
            PrimeiraLinha(m_conexao, t, QStringLiteral("select * from V_NFC where ID_NFCOMPRA = :ID"),
                          m_nfeLinha.inteiro(QStringLiteral("ID_NFCOMPRA")));
    }
    // The message names the document with the data of the NF-e row, because m_documento has
    // nothing to show in this case.
    if (m_documento.vazia()) {
        MostraMensagem(
            QStringLiteral(
                "Não foi encontrada Nota Fiscal com essas informações:\r- Número/Série/Modelo : ") +
                m_nfeLinha.texto(QStringLiteral("NF_NUMERO")) + QLatin1Char('/') +
                m_nfeLinha.texto(QStringLiteral("NF_SERIE")) + QLatin1Char('/') +
                m_nfeLinha.texto(QStringLiteral("NF_MODELO")) + QStringLiteral("\r- Razão Social: ") +
                m_nfeLinha.texto(QStringLiteral("CLIENTE")) +
                QStringLiteral("\rVerifique a razão social no cadastro de Cliente e Fornecedores."),
            platform::MessageKind::Information);
        return false;
    }
    return true;
}

// Loads the payments for layout 4.00 and refuses a sale with a card payment still unconfirmed. For
// other layouts it passes at once and m_pagamentos is not read.
bool TGeraNFe::verificaPagamentosTEF()
{
    if (!m_versao400)
        return true;
    m_pagamentos = Linhas(
        m_conexao, *m_transacao,
        QStringLiteral("select * from V_NFVENDA_PAGAMENTOS where ID_NFVENDA = :ID order by ID_NUMPAG"), m_id);
    // A purchase has its payments loaded but not checked for confirmation.
    if (!m_venda)
        return true;
    for (const TLinhaDados &p : m_pagamentos) {
        // Only an explicit "N" refuses; a payment with no value in this column, such as one made
        // without TEF, passes.
        if (p.texto(QStringLiteral("TRANSACAO_CONFIRMADA")) == QLatin1String("N")) {
            MostraMensagem(
                QStringLiteral("Essa nota fiscal possui pagamento via TEF vinculado que não foram "
                               "confirmados. \r\n\r\nUtilize a opção \"Alterar\" e finalize a nota fiscal "
                               "informando os pagamentos novamente."),
                platform::MessageKind::Warning);
            return false;
        }
    }
    return true;
}

// Reads the remaining rows into members, all in the one transaction. The purchase queries rename
// their columns to those of the sale, so that later steps can read one set of names; a column
// added to one side usually needs its alias on the other.
void TGeraNFe::abreDemais()
{
    Transaction &t = *m_transacao;
    const qint64 idCliente = m_nfeLinha.inteiro(QStringLiteral("ID_CLIENTE"));
    // The recipient of a sale is its customer; the counterpart of a purchase is its supplier, read
    // under the customer's column names.
    m_cliente = PrimeiraLinha(
        m_conexao, t,
        m_venda ? QStringLiteral("select C.*, CID.NOME as CIDADE, CID.SIGLA_UF as UF, "
                                 "coalesce(nullif(trim(C.INSC_ESTAD), ''), C.IDENTIDADE) as RG_IE, "
                                 "P.NOME as NOME_PAIS "
                                 "from V_CLIENTES C left join TB_CIDADE_SIS CID on CID.ID_CIDADE = "
                                 "C.ID_CIDADE left join TB_PAIS_SIS P on P.ID_PAIS = C.ID_PAIS "
                                 "where C.ID_CLIENTE = :ID")
                : QStringLiteral("select F.ID_FORNEC as ID_CLIENTE, F.NOME, F.CNPJ as CPF_CNPJ, "
                                 "F.INSC_ESTAD as RG_IE, F.INSC_MUNIC, F.END_TIPO, F.END_LOGRAD, "
                                 "F.END_NUMERO, F.END_BAIRRO, F.END_COMPLE, F.END_CEP, F.ID_CIDADE, "
                                 "F.ID_PAIS, P.NOME as NOME_PAIS, F.DDD_COMER, F.FONE_COMER, F.EMAIL_CONT, "
                                 "F.EMAIL_NFE, F.ID_ESTRANG, F.CIDADE, F.SIGLA_UF as UF, "
                                 "cast(null as varchar(20)) as INSC_SUFRAMA "
                                 "from V_FORNECEDORES F left join TB_PAIS_SIS P on P.ID_PAIS = F.ID_PAIS "
                                 "where F.ID_FORNEC = :ID"),
        idCliente);
    // Despite its name, this holds the TB_NFCOMPRA row when the document is a purchase, so columns
    // that exist only in TB_NFVENDA must be read under m_venda.
    m_nfvenda =
        m_venda
            ? PrimeiraLinha(m_conexao, t, QStringLiteral("select * from TB_NFVENDA where ID_NFVENDA = :ID"),
                            m_id)
            : PrimeiraLinha(m_conexao, t, QStringLiteral("select * from TB_NFCOMPRA where ID_NFCOMPRA = :ID"),
                            m_documento.inteiro(QStringLiteral("ID_NFCOMPRA")));
    const qint64 idCompra = m_documento.inteiro(QStringLiteral("ID_NFCOMPRA"));
    // The document's own identifier: the sale, or the purchase.
    const qint64 idDoc = m_venda ? m_id : idCompra;
    const qint64 idEntrega = m_venda ? m_nfvenda.inteiro(QStringLiteral("ID_CLIENTE_ENTREGA")) : 0;
    // A customer named as the place of delivery takes precedence over the complementary address.
    // That query takes the company's CNPJ and falls back to the person's CPF when it is null or
    // blank.
    if (idEntrega > 0) {
        m_entrega = PrimeiraLinha(
            m_conexao, t,
            QStringLiteral("select C.ID_CLIENTE, C.NOME, "
                           "coalesce(nullif(trim(PJ.CNPJ), ''), PF.CPF) as CNPJ_CPF, "
                           "coalesce(nullif(trim(PJ.INSC_ESTAD), ''), PF.IDENTIDADE) as IE_RG, "
                           "C.END_CEP, C.END_TIPO, C.END_NUMERO, C.END_LOGRAD, C.END_BAIRRO, C.END_COMPLE, "
                           "C.ID_CIDADE, CID.NOME as NOME_CIDADE, CID.SIGLA_UF, C.ID_PAIS, P.NOME as PAIS, "
                           "trim(coalesce(C.DDD_COMER, '') || ' ' || coalesce(C.FONE_COMER, '')) as FONE, "
                           "C.EMAIL_CONT "
                           "from TB_CLIENTE C left join TB_CIDADE_SIS CID on CID.ID_CIDADE = C.ID_CIDADE "
                           "left join TB_CLI_PF PF on PF.ID_CLIENTE = C.ID_CLIENTE "
                           "left join TB_CLI_PJ PJ on PJ.ID_CLIENTE = C.ID_CLIENTE "
                           "left join TB_PAIS_SIS P on P.ID_PAIS = C.ID_PAIS "
                           "where C.ID_CLIENTE = :ID"),
            idEntrega);
    } else {
        // Only an address of type 2 is accepted. This row has no name or document of its own,
        // unlike the one above, and IND_IE_DEST becomes '9' when the customer has no TB_CLI_PJ
        // row.
        m_entrega = PrimeiraLinha(
            m_conexao, t,
            QStringLiteral(
                "select E.ID_CLIENTE, E.END_CEP, E.END_TIPO, E.END_NUMERO, E.END_LOGRAD, E.END_BAIRRO, "
                "E.END_COMPLE, E.ID_CIDADE, CID.NOME as NOME_CIDADE, CID.SIGLA_UF, E.ID_TIPOEND, "
                "TP.DESCRICAO, coalesce(PJ.IND_IE_DEST, '9') as IND_IE_DEST "
                "from TB_CLI_END_CMPL E left join TB_CIDADE_SIS CID on CID.ID_CIDADE = E.ID_CIDADE "
                "left join TB_CLI_END_TIPO_SIS TP on TP.ID_TIPOEND = E.ID_TIPOEND "
                "left join TB_CLI_PJ PJ on PJ.ID_CLIENTE = E.ID_CLIENTE "
                "where E.ID_TIPOEND = 2 and E.ID_CLI_END_CMPL = :ID"),
            m_nfeLinha.inteiro(QStringLiteral("ID_END_CMPL")));
    }
    // The pick-up place: a registered supplier named by the sale.
    m_retirada = TLinhaDados();
    const qint64 idRetirada = m_venda ? m_nfvenda.inteiro(QStringLiteral("ID_FORNEC_RETIRADA")) : 0;
    // Without a pick-up supplier the row stays empty, as just reset, instead of keeping the one of
    // an earlier run.
    if (idRetirada > 0)
        m_retirada = PrimeiraLinha(
            m_conexao, t,
            QStringLiteral("select F.CNPJ, F.NOME, F.END_TIPO, F.END_LOGRAD, F.END_NUMERO, F.END_COMPLE, "
                           "F.END_BAIRRO, F.ID_CIDADE, F.CIDADE, F.SIGLA_UF as UF, F.END_CEP, F.ID_PAIS, "
                           "P.NOME as NOME_PAIS, F.DDD_COMER, F.FONE_COMER, F.EMAIL_CONT, F.INSC_ESTAD "
                           "from V_FORNECEDORES F left join TB_PAIS_SIS P on P.ID_PAIS = F.ID_PAIS "
                           "where F.ID_FORNEC = :ID"),
            idRetirada);
    // Ordered by the line's identifier, so the items come in the same sequence each time the
    // document is built.
    m_itens =
        m_venda
            ? Linhas(m_conexao, t,
                     QStringLiteral("select * from V_NFV_ITEM where ID_NFVENDA = :ID order by ID_NFVITEM"),
                     m_id)
            : Linhas(m_conexao, t,
                     QStringLiteral("select * from V_NFC_ITEM where ID_NFCOMPRA = :ID order by ID_NFCITEM"),
                     idCompra);
    {
        // MES is year and month as one integer, 202403 for March 2024, taken from this computer's
        // clock and not from the document. Without a row for the month m_simples is empty.
        Query q(m_conexao, QStringLiteral("select * from TB_ICMS_SIMPLES where MES = :MES"), &t);
        q.param(QStringLiteral("MES"))
            .setInteger(QDate::currentDate().toString(QStringLiteral("yyyyMM")).toInt());
        q.open();
        const TLinhas l = LeLinhas(q);
        m_simples = l.empty() ? TLinhaDados() : l.front();
    }
    const QString &linha = m_colunaLinha;
    // Cleared first because only a sale fills it; otherwise a purchase would keep what was there
    // before.
    m_partilhas.clear();
    if (m_venda)
        m_partilhas =
            LinhaPorChave(m_conexao, t,
                          QStringLiteral("select P.* from TB_NFV_ITEM_ICMS_PARTILHA P join TB_NFV_ITEM I on "
                                         "I.ID_NFVITEM = P.ID_NFVITEM where I.ID_NFVENDA = :ID"),
                          m_id, linha);
    // Keyed by the product (ID_IDENTIFICADOR) and not by the line, so two lines of the same
    // product share one row. It is read only for layout 4.00 and stays empty otherwise.
    m_combustiveis.clear();
    if (m_versao400)
        m_combustiveis = LinhaPorChave(
            m_conexao, t,
            m_venda
                ? QStringLiteral("select C.* from TB_EST_PRODUTO_COMBUSTIVEL C where C.ID_IDENTIFICADOR in "
                                 "(select I.ID_IDENTIFICADOR from TB_NFV_ITEM I where I.ID_NFVENDA = :ID)")
                : QStringLiteral("select C.* from TB_EST_PRODUTO_COMBUSTIVEL C where C.ID_IDENTIFICADOR in "
                                 "(select I.ID_IDENTIFICADOR from TB_NFC_ITEM I where I.ID_NFCOMPRA = :ID)"),
            idDoc, QStringLiteral("ID_IDENTIFICADOR"));
    // Lots without a number, quantity or manufacturing date are left out, and a purchase's lot
    // also needs its expiry date. The purchase's QTD_ENTRADA is read as QTD_VENDIDA and DT_VALIDAD
    // as DT_VALIDADE, to match the sale's view.
    m_lotes = LinhasPorChave(
        m_conexao, t,
        m_venda
            ? QStringLiteral("select * from V_NFV_ITEM_LOTE where ID_NFVENDA = :ID and NUM_LOTE is "
                             "not null and QTD_VENDIDA is not null and DT_FABRICACAO is not null "
                             "order by ID_NFVITEM, ID_LOTE")
            : QStringLiteral("select NL.ID_NFCITEM, NL.ID_LOTE, L.NUM_LOTE, NL.QTD_ENTRADA as QTD_VENDIDA, "
                             "L.DT_FABRICACAO, L.DT_VALIDAD as DT_VALIDADE from TB_NFC_ITEM I "
                             "join TB_NFC_ITEM_LOTE NL on NL.ID_NFCITEM = I.ID_NFCITEM "
                             "join TB_LOTE L on L.ID_LOTE = NL.ID_LOTE where I.ID_NFCOMPRA = :ID and "
                             "L.NUM_LOTE is not null and NL.QTD_ENTRADA is not null and L.DT_FABRICACAO "
                             "is not null and L.DT_VALIDAD is not null order by NL.ID_NFCITEM, NL.ID_LOTE"),
        idDoc, linha);
    m_observacoes = LinhasPorChave(
        m_conexao, t,
        m_venda ? QStringLiteral("select * from V_NFV_ITEM_OBS where ID_NFVENDA = :ID order by ID_NFVITEM")
                : QStringLiteral("select * from V_NFC_ITEM_OBS where ID_NFCOMPRA = :ID order by ID_NFCITEM"),
        idDoc, linha);
    m_seriais = LinhasPorChave(
        m_conexao, t,
        m_venda
            ? QStringLiteral(
                  "select * from V_NFV_ITEM_SERIAL where ID_NFVENDA = :ID order by ID_NFVITEM, ID_SERIAL")
            : QStringLiteral(
                  "select * from V_NFC_ITEM_SERIAL where ID_NFCOMPRA = :ID order by ID_NFCITEM, ID_SERIAL"),
        idDoc, linha);
    m_especificos.clear();
    // Only lines with a chassis or a weapon's serial number come back, so an ordinary item has no
    // entry here. A value in the weapon row wins over the one on the line.
    if (m_venda)
        m_especificos = LinhaPorChave(
            m_conexao, t,
            // A weapon's data in the line's weapon row, as the sale's save writes it (on the line itself
            // for a line an earlier installation stored).
            QStringLiteral(
                "select I.ID_NFVITEM, I.TPOP, I.CONDVEIC, I.CHASSI, I.COD_COR_VEICULO, I.DESC_COR_VEICULO, "
                "I.POTENCIA_VEICULO, I.CILINDRADA_VEICULO, I.PESO_LIQ_VEICULO, I.PESO_BRUTO_VEICULO, "
                "I.SERIE_VEICULO, I.TPCOMB, I.NUMERO_MOTOR, I.CAPACIDADE_TRACAO, I.DIST_ENTRE_EIXO, "
                "I.TIPO_PINTURA_VEICULO, I.VIN, I.COD_MARCA_MODELO, I.CCORDENTRAN, I.CAP_LOTACAO_VEICULO, "
                "I.ANO_MODELO, I.ANO_FABRICACAO, I.TPVEIC, I.ESPVEIC, I.TPREST, "
                "coalesce(cast(A.TIPO as varchar(1)), I.ARMA_TIPO) as ARMA_TIPO, "
                "coalesce(A.NUMERO_SERIE, I.ARMA_NUMERO_SERIE) as ARMA_NUMERO_SERIE, "
                "coalesce(A.NUMERO_SERIE_CANO, I.ARMA_NUMERO_SERIE_CANO) as ARMA_NUMERO_SERIE_CANO, "
                "coalesce(A.DESCRICAO, I.ARMA_DESCRICAO) as ARMA_DESCRICAO from TB_NFV_ITEM I "
                "left join TB_NFV_ITEM_ARMA A on A.ID_NFVITEM = I.ID_NFVITEM where I.ID_NFVENDA = :ID and "
                "(I.CHASSI is not null or coalesce(A.NUMERO_SERIE, I.ARMA_NUMERO_SERIE) is not null)"),
            m_id, linha);
    // The inner join means that a document without a row in the transporter table gives an empty
    // m_transportador.
    m_transportador =
        PrimeiraLinha(m_conexao, t,
                      m_venda ? QStringLiteral("select V.*, T.ANTT from V_TRANSPORTADOR_NFV V join "
                                               "TB_NFV_TRANSPORTADOR T on T.ID_NFVENDA = V.ID_NFVENDA "
                                               "where V.ID_NFVENDA = :ID")
                              : QStringLiteral("select VC.*, TC.ANTT from V_TRANSPORTADOR_NFC VC join "
                                               "TB_NFC_TRANSPORTADOR TC on TC.ID_NFCOMPRA = VC.ID_NFCOMPRA "
                                               "where VC.ID_NFCOMPRA = :ID"),
                      idDoc);
    // For a purchase VLR_DEBITO is computed as what is still owed: 500.00 with 200.00 paid gives
    // 300.00. The coalesce matters because a null VLR_PAGTO would make the whole difference null.
    if (m_venda) {
        m_parcelas = parcelasDaVenda();
    } else {
        // The payables of the purchase, under the names of the receivables.
        m_parcelas =
            Linhas(m_conexao, t,
                   QStringLiteral("select DOCUMENTO, DT_VENCTO, VLR_CTAPAG as VLR_CTAREC, "
                                  "VLR_CTAPAG - coalesce(VLR_PAGTO, 0) as VLR_DEBITO from "
                                  "V_CONTAS_PAGAR where ID_NFCOMPRA = :ID order by DT_VENCTO, ID_CTAPAG"),
                   idCompra);
    }
    m_vinculos = Linhas(m_conexao, t, Vinculos(m_venda), m_venda ? m_id : idCompra);
    // For a sale this is a copy of the links just read; for a purchase it holds the rural
    // producer's documents instead, whose columns come from another table.
    m_ligacoes = m_venda ? m_vinculos
                         : Linhas(m_conexao, t,
                                  QStringLiteral("select * from TB_NFC_PROD_RURAL where ID_NFCOMPRA = :ID "
                                                 "order by ID_PROD_RURAL"),
                                  idCompra);
    // ID_DOC holds sale and purchase identifiers alike, so TIPO_DOCTO is needed to tell sale 15
    // ('S') from purchase 15 ('E').
    m_inffisco = Linhas(m_conexao, t,
                        m_venda ? QStringLiteral("select * from TB_NFE_INFFISCO where ID_DOC = :ID and "
                                                 "TIPO_DOCTO = 'S' order by ID_INFFISCO")
                                : QStringLiteral("select * from TB_NFE_INFFISCO where ID_DOC = :ID and "
                                                 "TIPO_DOCTO = 'E' order by ID_INFFISCO"),
                        idDoc);
    m_complementos =
        Linhas(m_conexao, t,
               m_venda ? QStringLiteral("select * from V_NFV_CMPL where ID_NFVENDA = :ID order by ID_CMPL")
                       : QStringLiteral("select * from V_NFC_CMPL where ID_NFCOMPRA = :ID order by ID_CMPL"),
               idDoc);
    m_cupons = m_venda
                   ? Linhas(m_conexao, t,
                            QStringLiteral("select * from V_CUPOM_NFVENDA where ID_NFVENDA = :ID order by "
                                           "ID_CUPOM"),
                            m_id)
                   : TLinhas();
    // With distinct, three items that refer to the same document give its key once.
    m_chavesItens = m_venda
                        ? Linhas(m_conexao, t,
                                 QStringLiteral("select distinct CHNFE from V_NFV_ITEM where CHNFE is not "
                                                "null and ID_NFVENDA = :ID"),
                                 m_id)
                        : TLinhas();
}

// Finds the receivables of the sale by trying its possible origins in order: coupons, linked
// consumer documents, pre-billing and finally the sale's own number. The first origin that applies
// is the answer even when it yields no receivable; later ones are not tried.
TLinhas TGeraNFe::parcelasDaVenda()
{
    Transaction &t = *m_transacao;
    auto porReferencia = [&](const QString &codigo) {
        // A blank code must stop here, because "starting with" an empty text is true for every
        // non-null reference and would bring in the receivables of other documents.
        if (codigo.trimmed().isEmpty())
            return TLinhas();
        Query q(m_conexao,
                QStringLiteral("select * from V_CONTAS_RECEBER where INV_REFERENCIA starting with :DOC "
                               "order by DT_VENCTO, ID_CTAREC"),
                &t);
        q.param(QStringLiteral("DOC")).setString(codigo);
        q.open();
        return LeLinhas(q);
    };
    // Invoiced from coupons: the coupons' receivables.
    const TLinhas cupons =
        Linhas(m_conexao, t,
               QStringLiteral("select first 1 ID_CUPOM from V_CUPOM_NFVENDA where ID_NFVENDA = :ID"), m_id);
    // The probe reads one coupon only to learn whether any exists; the receivables are then taken
    // for all coupons of the sale.
    if (!cupons.empty())
        return Linhas(
            m_conexao, t,
            QStringLiteral("select * from V_CONTAS_RECEBER where ID_CUPOM in (select C.ID_CUPOM from "
                           "V_CUPOM_NFVENDA C where C.ID_NFVENDA = :ID) order by DT_VENCTO, ID_CTAREC"),
            m_id);
    // Invoiced from consumer documents (NFC-e, CF-e): the receivables of each linked document.
    const TLinhas ligados = Linhas(m_conexao, t, Vinculos(true), m_id);
    if (!ligados.empty()) {
        const QString modelo = ligados.front().texto(QStringLiteral("MODELO")).trimmed();
        // The first link decides for all of them. With any other model there, the links do not
        // count and the search goes on to the cases below.
        if (modelo == QLatin1String("59") || modelo == QLatin1String("65")) {
            TLinhas todas;
            for (const TLinhaDados &l : ligados) {
                const TLinhas p = porReferencia(shared::MontaDocumentoConta(
                    l.inteiro(QStringLiteral("NUMERO")), l.texto(QStringLiteral("MODELO")),
                    l.texto(QStringLiteral("SERIE")), QStringLiteral("NFVENDA")));
                todas.insert(todas.end(), p.begin(), p.end());
            }
            // Each document's receivables arrive sorted, but the joined list is not: due dates of
            // 10 May and 10 June from one document followed by 10 May from the next become May,
            // May, June. The stable sort keeps equal dates in the order of the links.
            std::stable_sort(todas.begin(), todas.end(), [](const TLinhaDados &x, const TLinhaDados &y) {
                return x.data(QStringLiteral("DT_VENCTO")) < y.data(QStringLiteral("DT_VENCTO"));
            });
            return todas;
        }
    }
    // Billed in advance: the receivables of the pre-billing group.
    if (m_preFatura)
        return porReferencia(shared::MontaDocumentoTitulo(int(m_id), QStringLiteral("GR"),
                                                          QStringLiteral("1"), QStringLiteral("NFVENDA")));
    // The usual case: the reference is built from the sale's number, model and series, the same
    // way as for the linked documents above, so both must follow the form in which the receivables
    // were stored.
    return porReferencia(shared::MontaDocumentoConta(
        m_documento.inteiro(QStringLiteral("NF_NUMERO")), m_documento.texto(QStringLiteral("NF_MODELO")),
        m_documento.texto(QStringLiteral("NF_SERIE")), QStringLiteral("NFVENDA")));
}

// Gathers every item whose NCM is not accepted before refusing, so the user can correct the
// products in one go. It reads m_itens and therefore has to run after abreDemais; a document
// without items passes.
bool TGeraNFe::verificaNCM()
{
    QString lista;
    for (const TLinhaDados &i : m_itens) {
        // Items of this type are exempt from the check and never appear in the list.
        if (i.inteiro(QStringLiteral("ID_TIPOITEM")) == 9)
            continue;
        // Each refused product adds one line to the message, such as "123 - PARAFUSO", ended by a
        // carriage return.
        if (!NCMAceito(i.texto(QStringLiteral("COD_NCM"))))
            lista += i.texto(QStringLiteral("ID_IDENTIFICADOR")) + QStringLiteral(" - ") +
                     i.texto(QStringLiteral("DESCRICAO")) + QLatin1Char('\r');
    }
    if (lista.isEmpty())
        return true;
    MostraMensagem(QStringLiteral("NCM dos produto(s) abaixo não definida: \r") + lista,
                   platform::MessageKind::Information);
    return false;
}

} // namespace tavil::fiscal
