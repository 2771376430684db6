#include "fiscal/issuing/gera_nfe.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>

#include "fiscal/dfe/access_key.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/regras_nfe_venda.h"
#include "fiscal/issuing/xml_existente_nfe.h"
#include "fiscal/nfe/nota_fiscal.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/persistence/parameters/document_routines.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::Currency;
using platform::TDateTime;
using platform::db::Query;
using platform::db::Transaction;
using shared::ApenasNumeros;
using shared::LeParametro;
using shared::MostraMensagem;
using shared::TiraCaracteresEspeciais;

namespace {

const QStringList &ufs()
{
    static const QStringList lista = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    return lista;
}

const QStringList kStatusProcessado = {QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102"),
                                       QStringLiteral("110"), QStringLiteral("151"), QStringLiteral("301"),
                                       QStringLiteral("302"), QStringLiteral("303")};

int numero(const QString &texto)
{
    return texto.trimmed().toInt();
}

TDateTime dataHora(const QDate &d, const QTime &t)
{
    return TDateTime::fromDateTime(d, t.isValid() ? t : QTime(0, 0));
}

// The documents a sale (or the store's entry of a purchase) refers to: those of a normal purpose first, so
// that the last row gives the document its purpose (complementary, adjustment or return) whatever else it
// refers to; then by source and key.
QString Vinculos(bool venda)
{
    return (venda ? QStringLiteral("select * from V_NFVENDA_VINCULO where ID_NFVENDA = :ID ")
                  : QStringLiteral("select * from V_NFCOMPRA_VINCULO where ID_NFCOMPRA = :ID ")) +
           QStringLiteral("order by case when FINALIDADE in ('2', '3', '4') then 1 else 0 end, ORIGEM, "
                          "ID_VINCULO");
}

} // namespace

TGeraNFe::TGeraNFe(platform::db::Connection &conexao, qint64 idNFVenda, TfscModeloDF modelo, bool preFatura)
    : m_conexao(conexao), m_id(idNFVenda), m_modelo(modelo), m_preFatura(preFatura)
{
}

TGeraNFe::~TGeraNFe()
{
    if (m_transacao && m_transacao->isActive()) {
        try {
            if (m_commit)
                m_transacao->commit();
            else
                m_transacao->rollback();
        } catch (...) {
        }
    }
    mostraMensagens();
}

void TGeraNFe::mostraMensagens()
{
    if (m_mensagens)
        std::exchange(m_mensagens, nullptr)->Mostra();
}

QString TGeraNFe::XMLAssinado() const
{
    if (!m_assinado || !m_nfe || m_nfe->NotasFiscais.Count() == 0)
        return {};
    return m_nfe->NotasFiscais.Items(0).XMLAssinado();
}

bool TGeraNFe::Executa()
{
    // The messages are kept until its transaction ended (Encerra): a refusal ends it here.
    m_mensagens = std::make_unique<shared::TMensagensAdiadas>();
    bool pronto = false;
    try {
        pronto = executa();
    } catch (const TPerguntaFaturasPendente &) {
        m_commit = false;
        Encerra();
        if (AdiaPergunta)
            return false;
        ImportaFaturas = PerguntaImportacaoFaturas();
        m_perguntaFaturas = false;
        m_commit = true;
        m_assinado = false;
        m_erro.clear();
        return Executa();
    }
    if (!pronto && (m_erro.isEmpty() || !EncaminhaErros))
        Encerra();
    return pronto;
}

bool TGeraNFe::executa()
{
    // Step 1: parameters, component, transaction.
    m_versao400 = LeParametro(m_conexao, QStringLiteral("NFE-VERSAO")) == QLatin1String("4.00");
    m_nfe = std::make_unique<TFscNFe>();
    ConfiguraComponenteNFe(*m_nfe, m_modelo, m_conexao);
    m_transacao = std::make_unique<Transaction>(m_conexao, shared::OpcoesTransacaoGravacao());

    // Steps 2 to 6.
    if (!selecionaDocumento() || !verificaPagamentosTEF())
        return false;
    abreDemais();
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
        m_nfe->NotasFiscais.Clear();
        m_doc = &m_nfe->NotasFiscais.Add().NFe();
        if (!montaIde())
            return false;
        montaEmitente();
        montaResponsavelTecnico();
        montaDestino();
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
        nota.GerarXML();
        nota.Assinar();
        m_assinado = true;
    } catch (const std::exception &e) {
        m_commit = false;
        m_erro = QString::fromUtf8(e.what());
        if (!EncaminhaErros)
            MostraMensagem(m_erro, platform::MessageKind::Error);
        return false;
    }
    return true;
}

bool TGeraNFe::selecionaDocumento()
{
    Transaction &t = *m_transacao;
    m_emitente =
        PrimeiraLinha(m_conexao, t, QStringLiteral("select first 1 * from V_EMITENTE where 0 = :ID"), 0);
    {
        Query q(m_conexao, QStringLiteral("select TAXA from TB_TAXAST_SIS where SIGLA = :UF"), &t);
        q.param(QStringLiteral("UF")).setString(m_emitente.texto(QStringLiteral("UF")));
        q.open();
        m_taxaST = q.eof() ? Currency() : q.field(0).asCurrency();
    }
    m_nfeLinha =
        PrimeiraLinha(m_conexao, t, QStringLiteral("select * from V_NFE where ID_NFVENDA = :ID"), m_id);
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

bool TGeraNFe::verificaPagamentosTEF()
{
    if (!m_versao400)
        return true;
    m_pagamentos = Linhas(
        m_conexao, *m_transacao,
        QStringLiteral("select * from V_NFVENDA_PAGAMENTOS where ID_NFVENDA = :ID order by ID_NUMPAG"), m_id);
    if (!m_venda)
        return true;
    for (const TLinhaDados &p : m_pagamentos) {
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
    if (idRetirada > 0)
        m_retirada = PrimeiraLinha(
            m_conexao, t,
            QStringLiteral("select F.CNPJ, F.NOME, F.END_TIPO, F.END_LOGRAD, F.END_NUMERO, F.END_COMPLE, "
                           "F.END_BAIRRO, F.ID_CIDADE, F.CIDADE, F.SIGLA_UF as UF, F.END_CEP, F.ID_PAIS, "
                           "P.NOME as NOME_PAIS, F.DDD_COMER, F.FONE_COMER, F.EMAIL_CONT, F.INSC_ESTAD "
                           "from V_FORNECEDORES F left join TB_PAIS_SIS P on P.ID_PAIS = F.ID_PAIS "
                           "where F.ID_FORNEC = :ID"),
            idRetirada);
    m_itens =
        m_venda
            ? Linhas(m_conexao, t,
                     QStringLiteral("select * from V_NFV_ITEM where ID_NFVENDA = :ID order by ID_NFVITEM"),
                     m_id)
            : Linhas(m_conexao, t,
                     QStringLiteral("select * from V_NFC_ITEM where ID_NFCOMPRA = :ID order by ID_NFCITEM"),
                     idCompra);
    {
        Query q(m_conexao, QStringLiteral("select * from TB_ICMS_SIMPLES where MES = :MES"), &t);
        q.param(QStringLiteral("MES"))
            .setInteger(QDate::currentDate().toString(QStringLiteral("yyyyMM")).toInt());
        q.open();
        const TLinhas l = LeLinhas(q);
        m_simples = l.empty() ? TLinhaDados() : l.front();
    }
    const QString &linha = m_colunaLinha;
    m_partilhas.clear();
    if (m_venda)
        m_partilhas =
            LinhaPorChave(m_conexao, t,
                          QStringLiteral("select P.* from TB_NFV_ITEM_ICMS_PARTILHA P join TB_NFV_ITEM I on "
                                         "I.ID_NFVITEM = P.ID_NFVITEM where I.ID_NFVENDA = :ID"),
                          m_id, linha);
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
    if (m_venda)
        m_especificos = LinhaPorChave(
            m_conexao, t,
            QStringLiteral(
                "select ID_NFVITEM, TPOP, CONDVEIC, CHASSI, COD_COR_VEICULO, DESC_COR_VEICULO, "
                "POTENCIA_VEICULO, CILINDRADA_VEICULO, PESO_LIQ_VEICULO, PESO_BRUTO_VEICULO, "
                "SERIE_VEICULO, TPCOMB, NUMERO_MOTOR, CAPACIDADE_TRACAO, DIST_ENTRE_EIXO, "
                "TIPO_PINTURA_VEICULO, VIN, COD_MARCA_MODELO, CCORDENTRAN, CAP_LOTACAO_VEICULO, "
                "ANO_MODELO, ANO_FABRICACAO, TPVEIC, ESPVEIC, TPREST, ARMA_TIPO, ARMA_NUMERO_SERIE, "
                "ARMA_NUMERO_SERIE_CANO, ARMA_DESCRICAO from TB_NFV_ITEM where ID_NFVENDA = :ID and "
                "(CHASSI is not null or ARMA_NUMERO_SERIE is not null)"),
            m_id, linha);
    m_transportador =
        PrimeiraLinha(m_conexao, t,
                      m_venda ? QStringLiteral("select * from V_TRANSPORTADOR_NFV where ID_NFVENDA = :ID")
                              : QStringLiteral("select * from V_TRANSPORTADOR_NFC where ID_NFCOMPRA = :ID"),
                      idDoc);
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
    m_ligacoes = m_venda ? m_vinculos
                         : Linhas(m_conexao, t,
                                  QStringLiteral("select * from TB_NFC_PROD_RURAL where ID_NFCOMPRA = :ID "
                                                 "order by ID_PROD_RURAL"),
                                  idCompra);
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
    m_chavesItens = m_venda
                        ? Linhas(m_conexao, t,
                                 QStringLiteral("select distinct CHNFE from V_NFV_ITEM where CHNFE is not "
                                                "null and ID_NFVENDA = :ID"),
                                 m_id)
                        : TLinhas();
}

TLinhas TGeraNFe::parcelasDaVenda()
{
    Transaction &t = *m_transacao;
    auto porReferencia = [&](const QString &codigo) {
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
        if (modelo == QLatin1String("59") || modelo == QLatin1String("65")) {
            TLinhas todas;
            for (const TLinhaDados &l : ligados) {
                const TLinhas p = porReferencia(shared::MontaDocumentoConta(
                    l.inteiro(QStringLiteral("NUMERO")), l.texto(QStringLiteral("MODELO")),
                    l.texto(QStringLiteral("SERIE")), QStringLiteral("NFVENDA")));
                todas.insert(todas.end(), p.begin(), p.end());
            }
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
    return porReferencia(shared::MontaDocumentoConta(
        m_documento.inteiro(QStringLiteral("NF_NUMERO")), m_documento.texto(QStringLiteral("NF_MODELO")),
        m_documento.texto(QStringLiteral("NF_SERIE")), QStringLiteral("NFVENDA")));
}

bool TGeraNFe::montaChave()
{
    TDadosChaveNFe d;
    d.idNFVenda = m_id;
    d.codigoCidadeEmitente = m_emitente.texto(QStringLiteral("ID_CIDADE")).trimmed();
    // The key starts with the issuer's state, the first two digits of its city's IBGE code.
    if (!CodigoMunicipioDaChave(d.codigoCidadeEmitente)) {
        m_commit = false;
        MostraMensagem(kMensagemMunicipioEmitente, platform::MessageKind::Information);
        return false;
    }
    // An NFC-e is dated when it is issued.
    d.dataEmissao = m_modelo == TfscModeloDF::moNFCe ? QDate::currentDate()
                                                     : m_documento.data(QStringLiteral("DT_EMISSAO"));
    d.cnpjEmitente = m_emitente.texto(QStringLiteral("CNPJ"));
    d.modelo = m_modelo == TfscModeloDF::moNFCe ? 65 : 55;
    d.serie = numero(m_documento.texto(QStringLiteral("NF_SERIE")));
    d.numero = m_documento.inteiro(QStringLiteral("NF_NUMERO"));
    d.tipoEmissao = m_modelo == TfscModeloDF::moNFCe ? QStringLiteral("1")
                                                     : LeParametro(m_conexao, QStringLiteral("NFE-EMISSAO"));
    if (d.tipoEmissao.trimmed().isEmpty())
        d.tipoEmissao = QStringLiteral("1");
    QString existente;
    {
        Transaction t(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
        const TLinhaDados linha = PrimeiraLinha(
            m_conexao, t, QStringLiteral("select first 1 ID_NFE from TB_NFE where ID_NFVENDA = :ID"), m_id);
        existente = linha.texto(QStringLiteral("ID_NFE"));
    }
    m_chave = MontaChaveNFe(d, SegredoCodigoNumerico(m_conexao), existente);
    if (!GravaChaveNFe(m_conexao, m_id, m_chave)) {
        m_commit = false;
        MostraMensagem(QStringLiteral("Não foi possível gravar o retorno, Tente Novamente"),
                       platform::MessageKind::Information);
        return false;
    }
    return true;
}

bool TGeraNFe::montaIde()
{
    TIde &ide = m_doc->Ide;
    m_doc->infNFe.Versao = 4.00;
    // Batch number: the year without "20", model, series and number, at most the layout's 15 digits.
    m_lote = (QString::number(QDate::currentDate().year()).remove(QStringLiteral("20")) +
              m_documento.texto(QStringLiteral("NF_MODELO")) + m_documento.texto(QStringLiteral("NF_SERIE")) +
              m_documento.texto(QStringLiteral("NF_NUMERO")))
                 .right(15);
    ide.tpAmb = m_nfe->Configuracoes.WebServices.Ambiente;
    ide.indFinal = m_documento.texto(QStringLiteral("PROD_REV")) == QLatin1String("N") ||
                           m_modelo == TfscModeloDF::moNFCe
                       ? TfscConsumidorFinal::cfConsumidorFinal
                       : TfscConsumidorFinal::cfNao;
    bool ok = false;
    const TfscPresencaComprador pres =
        StrToPresencaComprador(ok, m_documento.texto(QStringLiteral("IND_PRES")).trimmed());
    ide.indPres = ok ? pres : TfscPresencaComprador::pcNao;
    const QString chaveIntermed = m_modelo == TfscModeloDF::moNFCe
                                      ? QStringLiteral("NFCE_DADOS_INTERMEDIADOR")
                                      : QStringLiteral("NFE_DADOS_INTERMEDIADOR");
    const int codPres = PresencaCompradorToStr(ide.indPres).toInt();
    if ((codPres == 1 || codPres == 2 || codPres == 3 || codPres == 4 || codPres == 9) &&
        LeParametro(m_conexao, chaveIntermed) == QLatin1String("S"))
        ide.indIntermed = m_documento.texto(QStringLiteral("IND_INTERMED")) == QLatin1String("1")
                              ? TindIntermed::iiOperacaoComIntermediador
                              : TindIntermed::iiOperacaoSemIntermediador;
    if (m_modelo == TfscModeloDF::moNFCe) {
        ide.tpImp = TfscTipoImpressao::tiNFCe;
    } else {
        const QString danfe = LeParametro(m_conexao, QStringLiteral("NFE-DANFE"));
        ide.tpImp = danfe == QLatin1String("1")   ? TfscTipoImpressao::tiRetrato
                    : danfe == QLatin1String("2") ? TfscTipoImpressao::tiPaisagem
                                                  : TfscTipoImpressao::tiSimplificado;
        const QString emissao = LeParametro(m_conexao, QStringLiteral("NFE-EMISSAO")).trimmed();
        const TfscTipoEmissao tp = StrToTipoEmissao(ok, emissao.isEmpty() ? QStringLiteral("1") : emissao);
        ide.tpEmis = ok ? tp : TfscTipoEmissao::teNormal;
        if (ide.tpEmis == TfscTipoEmissao::teSCAN &&
            numero(m_documento.texto(QStringLiteral("NF_SERIE"))) < 900)
            throw std::runtime_error(
                QStringLiteral("Série fora a faixa permitida, faixa permitida 900 à 999").toStdString());
        if (ide.tpEmis != TfscTipoEmissao::teNormal) {
            const QDate d = QDate::fromString(LeParametro(m_conexao, QStringLiteral("NFE-D_CONTINGENCIA")),
                                              QStringLiteral("dd/MM/yyyy"));
            const QTime h = QTime::fromString(LeParametro(m_conexao, QStringLiteral("NFE-H_CONTINGENCIA")),
                                              QStringLiteral("hh:mm:ss"));
            ide.dhCont = dataHora(d, h);
            ide.xJust = LeParametro(m_conexao, QStringLiteral("NFE-JUST_CONTINGENCIA"));
        }
        ide.tpNF = m_venda ? TfscTipoNFe::tnSaida : TfscTipoNFe::tnEntrada;
        ide.finNFe = TfscFinalidadeNFe::fnNormal;
        if (!montaReferencias())
            return false;
    }
    ide.procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("f-") + QCoreApplication::applicationVersion().left(4);
    if (ide.verProc == QLatin1String("f-"))
        ide.verProc = QStringLiteral("f-1.0");
    ide.natOp = m_documento.texto(QStringLiteral("NAT_OPERACAO"));
    ide.nNF = m_documento.inteiro(QStringLiteral("NF_NUMERO"));
    ide.cNF = m_chave.mid(35, 8).toInt();
    ide.modelo = numero(m_documento.texto(QStringLiteral("NF_MODELO")));
    ide.serie = numero(m_documento.texto(QStringLiteral("NF_SERIE")));
    const QDate emissao = m_documento.data(QStringLiteral("DT_EMISSAO"));
    ide.dEmi = m_modelo == TfscModeloDF::moNFCe
                   ? TDateTime::now()
                   : dataHora(emissao, m_nfeLinha.hora(QStringLiteral("HR_EMISSAO")));
    const QString colunaData = m_venda ? QStringLiteral("DT_SAIDA") : QStringLiteral("DT_ENTRADA");
    const QString colunaHora = m_venda ? QStringLiteral("HR_SAIDA") : QStringLiteral("HR_ENTRADA");
    if (m_documento.data(colunaData).isValid()) {
        ide.dSaiEnt = dataHora(m_documento.data(colunaData), m_documento.hora(colunaHora));
        ide.hSaiEnt = TDateTime::fromTime(m_documento.hora(colunaHora));
    }
    ide.cMunFG = m_emitente.inteiro(QStringLiteral("ID_CIDADE"));
    ide.cUF = m_emitente.texto(QStringLiteral("ID_CIDADE")).left(2).toInt();
    return true;
}

bool TGeraNFe::montaReferencias()
{
    TIde &ide = m_doc->Ide;
    const bool produtorPR = m_cliente.texto(QStringLiteral("RG_IE")).startsWith(QLatin1String("PR"));
    auto chaveRef = [&](const QString &chave, const QString &mensagem) {
        if (chave.trimmed().isEmpty()) {
            MostraMensagem(mensagem, platform::MessageKind::Information);
            return false;
        }
        ide.NFref.New().refNFe = chave.trimmed();
        return true;
    };
    const QString semChave = QStringLiteral("Chave inexistente para a NF-e referenciada.");
    for (const TLinhaDados &v : m_vinculos) {
        const QString chave = v.texto(QStringLiteral("CHAVE_NFE"));
        const QString modelo = v.texto(QStringLiteral("MODELO")).trimmed();
        // A fiscal-printer receipt (the link's key "ECF", a coupon typed by hand with its model "2D" and
        // no key, or any link of a Santa Catarina issuer's CFOP x929).
        if (chave.trimmed() == QLatin1String("ECF") ||
            (modelo == QLatin1String("2D") && chave.trimmed().isEmpty()) ||
            (m_emitente.texto(QStringLiteral("UF")).trimmed() == QLatin1String("SC") &&
             m_documento.texto(QStringLiteral("CFOP")).trimmed().mid(1, 3) == QLatin1String("929"))) {
            TRefECF &r = ide.NFref.New().RefECF;
            if (!chave.trimmed().isEmpty()) {
                r.modelo = TfscECFModRef::ECFModRef2B;
                r.nECF = v.texto(QStringLiteral("SERIE")).trimmed().rightJustified(3, QLatin1Char('0'));
                r.nCOO = v.texto(QStringLiteral("NUMERO")).trimmed().rightJustified(6, QLatin1Char('0'));
            } else {
                r.modelo = TfscECFModRef::ECFModRef2D;
                r.nECF = v.texto(QStringLiteral("SERIE")).trimmed();
                r.nCOO = v.texto(QStringLiteral("NUMERO")).trimmed();
            }
            continue;
        }
        if (m_venda && produtorPR && v.texto(QStringLiteral("FINALIDADE")) != QLatin1String("2"))
            continue;
        if (modelo == QLatin1String("55") || modelo == QLatin1String("59") || modelo == QLatin1String("65")) {
            if (!chaveRef(chave, semChave))
                return false;
        } else {
            TRefNF &r = ide.NFref.New().RefNF;
            r.cUF = numero(v.texto(QStringLiteral("UF")));
            r.AAMM = v.texto(QStringLiteral("ANO_MES"));
            r.CNPJ = ApenasNumeros(v.texto(QStringLiteral("CNPJ")));
            r.modelo = numero(modelo);
            r.serie = numero(v.texto(QStringLiteral("SERIE")));
            r.nNF = numero(v.texto(QStringLiteral("NUMERO")));
        }
    }
    if (!m_vinculos.empty()) {
        const QString finalidade = m_vinculos.back().texto(QStringLiteral("FINALIDADE"));
        if (finalidade == QLatin1String("2") || finalidade == QLatin1String("3")) {
            ide.finNFe = finalidade == QLatin1String("2") ? TfscFinalidadeNFe::fnComplementar
                                                          : TfscFinalidadeNFe::fnAjuste;
            ide.indPres = TfscPresencaComprador::pcNao;
            if (!m_inffisco.empty())
                m_doc->InfAdic.infAdFisco = m_inffisco.front().texto(QStringLiteral("INF_ADIC"));
        } else if (finalidade == QLatin1String("4")) {
            // The return of goods sent out for a job or a loan is a normal entry.
            ide.finNFe =
                shared::CFOPEntradaRemessaRetorno(m_documento.texto(QStringLiteral("CFOP")).trimmed())
                    ? TfscFinalidadeNFe::fnNormal
                    : TfscFinalidadeNFe::fnDevolucao;
        }
    }
    if (!montaReferenciaProdutor())
        return false;
    if (m_venda) {
        for (const TLinhaDados &c : m_chavesItens)
            ide.NFref.New().refNFe = c.texto(QStringLiteral("CHNFE")).trimmed();
        // The fiscal-printer coupons the sale was invoiced from.
        for (const TLinhaDados &c : m_cupons) {
            TRefECF &r = ide.NFref.New().RefECF;
            r.modelo = TfscECFModRef::ECFModRef2D;
            r.nECF = c.texto(QStringLiteral("NUM_CAIXA")).trimmed();
            r.nCOO = c.texto(QStringLiteral("COO")).trimmed();
        }
    }
    return true;
}

bool TGeraNFe::montaReferenciaProdutor()
{
    // One more reference from the first link: a sale's to a rural producer (a registration beginning
    // with "PR") unless its last link completes a document, and every purchase's; a purchase from a
    // producer refers to the producer's NF-e by the key the entry recorded.
    if (m_ligacoes.empty())
        return true;
    TIde &ide = m_doc->Ide;
    const bool produtorPR = m_cliente.texto(QStringLiteral("RG_IE")).startsWith(QLatin1String("PR"));
    const QString ultimaFinalidade =
        m_vinculos.empty() ? QString() : m_vinculos.back().texto(QStringLiteral("FINALIDADE"));
    if (m_venda && !(produtorPR && ultimaFinalidade != QLatin1String("2")))
        return true;
    const TLinhaDados &l = m_ligacoes.front();
    const QString modelo =
        l.texto(m_venda ? QStringLiteral("MODELO") : QStringLiteral("NF_MODELO")).trimmed();
    auto chave = [&](const QString &valor, const QString &mensagem) {
        if (valor.trimmed().isEmpty()) {
            MostraMensagem(mensagem, platform::MessageKind::Information);
            return false;
        }
        ide.NFref.New().refNFe = valor.trimmed();
        return true;
    };
    const QString chaveUltima =
        m_vinculos.empty() ? QString() : m_vinculos.back().texto(QStringLiteral("CHAVE_NFE"));
    if (!m_venda && produtorPR && modelo == QLatin1String("55"))
        return chave(m_documento.texto(QStringLiteral("NFE_ORIGEM")),
                     QStringLiteral("Chave inexistente para a NF-e Produtor referenciada."));
    if (modelo == QLatin1String("55") || modelo == QLatin1String("65") || modelo == QLatin1String("59"))
        return chave(chaveUltima, QStringLiteral("Chave inexistente para a NF-e referenciada."));
    TRefNFP &r = ide.NFref.New().RefNFP;
    r.cUF = m_cliente.texto(QStringLiteral("ID_CIDADE")).trimmed().left(2).toInt();
    r.CNPJCPF = ApenasNumeros(m_cliente.texto(QStringLiteral("CPF_CNPJ")));
    r.IE = ApenasNumeros(m_cliente.texto(QStringLiteral("RG_IE")));
    r.modelo = modelo;
    if (m_venda) {
        r.AAMM = l.texto(QStringLiteral("ANO_MES"));
        r.serie = numero(l.texto(QStringLiteral("SERIE")));
        r.nNF = numero(l.texto(QStringLiteral("NUMERO")));
    } else {
        // The column holds "mm/yyyy".
        const QString anoMes = l.texto(QStringLiteral("ANO_MES"));
        r.AAMM = anoMes.mid(5, 2) + anoMes.left(2);
        r.serie = numero(l.texto(QStringLiteral("NF_SERIE")));
        r.nNF = numero(l.texto(QStringLiteral("NF_NUMERO")));
    }
    return true;
}

void TGeraNFe::montaEmitente()
{
    TEmit &e = m_doc->Emit;
    const TLinhaDados &r = m_emitente;
    e.CNPJCPF = ApenasNumeros(r.texto(QStringLiteral("CNPJ")));
    const QString ie = r.texto(QStringLiteral("INSC_ESTAD")).trimmed().toUpper();
    e.IE = ie == QLatin1String("ISENTO") || ie == QLatin1String("ISENTA") ? QStringLiteral("ISENTO")
                                                                          : ApenasNumeros(ie);
    const QString ufCliente = m_cliente.texto(QStringLiteral("UF")).trimmed();
    // The column is named only for a state of the fixed list.
    if (!ufCliente.isEmpty() && ufCliente != QLatin1String("EX") && ufs().contains(ufCliente))
        e.IEST = ApenasNumeros(r.texto(QStringLiteral("IE_ST_") + ufCliente));
    e.xNome = r.texto(QStringLiteral("NOME"));
    e.xFant = TiraCaracteresEspeciais(r.texto(QStringLiteral("NOME_FANTA")));
    e.EnderEmit.fone = ApenasNumeros(r.texto(QStringLiteral("DDD_COMER"))) +
                       ApenasNumeros(r.texto(QStringLiteral("FONE_COMER")));
    const QString cep = ApenasNumeros(r.texto(QStringLiteral("END_CEP")));
    if (!cep.isEmpty())
        e.EnderEmit.CEP = cep.toInt();
    e.EnderEmit.xLgr = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_TIPO")) + QLatin1Char(' ') +
                                               r.texto(QStringLiteral("END_LOGRAD")))
                           .trimmed();
    e.EnderEmit.nro = r.texto(QStringLiteral("END_NUMERO"));
    e.EnderEmit.xCpl = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_COMPLE")));
    e.EnderEmit.xBairro = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_BAIRRO")));
    e.EnderEmit.cMun = r.inteiro(QStringLiteral("ID_CIDADE"));
    e.EnderEmit.xMun = TiraCaracteresEspeciais(r.texto(QStringLiteral("CIDADE")));
    e.EnderEmit.UF = r.texto(QStringLiteral("UF"));
    e.EnderEmit.cPais = 1058;
    e.EnderEmit.xPais = QStringLiteral("BRASIL");
    e.IM = ApenasNumeros(r.texto(QStringLiteral("INSC_MUNIC")));
    if (!e.IM.isEmpty())
        e.CNAE = ApenasNumeros(r.texto(QStringLiteral("CNAE"))).left(7);
    bool ok = false;
    const TfscCRT crt = StrToCRT(ok, LeParametro(m_conexao, QStringLiteral("EMITENTE_CRT")).trimmed());
    e.CRT = ok ? crt : TfscCRT::crtRegimeNormal;
}

void TGeraNFe::montaResponsavelTecnico()
{
    // The system maker's data, from the installation's settings; idCSRT and hashCSRT stay empty.
    auto ajuste = [](const char *chave) {
        return shared::LeConfiguracaoInstalacao(QStringLiteral("SUPORTE_NFE"), QString::fromLatin1(chave))
            .trimmed();
    };
    if (ajuste("RESP_TEC_INFORMAR").toUpper() != QLatin1String("S"))
        return;
    TinfRespTec &r = m_doc->infRespTec;
    r.CNPJ = ApenasNumeros(ajuste("RESP_TEC_CNPJ"));
    r.xContato = ajuste("RESP_TEC_CONTATO");
    r.email = ajuste("RESP_TEC_EMAIL");
    r.fone = ApenasNumeros(ajuste("RESP_TEC_FONE"));
}

void TGeraNFe::montaDestino()
{
    TEntradaDestino e;
    e.cfop = m_documento.texto(QStringLiteral("CFOP")).trimmed();
    e.ufDestinatario = m_cliente.texto(QStringLiteral("UF")).trimmed();
    e.ufEmitente = m_emitente.texto(QStringLiteral("UF")).trimmed();
    e.venda = m_venda;
    e.vendaInterna = m_nfeLinha.inteiro(QStringLiteral("VENDA_INTERNA"));
    if (m_venda) {
        e.entrega =
            m_documento.texto(QStringLiteral("ENDERECO_ENTREGA")) == QLatin1String("S") && !m_entrega.vazia();
        e.ufEntrega = m_entrega.texto(QStringLiteral("SIGLA_UF")).trimmed();
    } else {
        e.ufEntrega = m_documento.texto(QStringLiteral("UF_ENDERECO_ENTREGA")).trimmed();
        e.entrega = !e.ufEntrega.isEmpty();
    }
    e.indIEDest = m_documento.texto(QStringLiteral("IND_IE_DEST")).trimmed();
    bool presencial = false;
    m_doc->Ide.idDest = DestinoOperacao(e, &presencial);
    if (presencial)
        m_doc->Ide.indPres = TfscPresencaComprador::pcPresencial;

    QString ie;
    TfscindIEDest ind =
        IndicadorIEDestinatario(m_cliente.texto(QStringLiteral("CPF_CNPJ")),
                                m_cliente.texto(QStringLiteral("RG_IE")), e.ufEmitente, e.ufDestinatario, ie);
    if (m_venda) {
        if (!e.indIEDest.isEmpty() &&
            LeParametro(m_conexao, QStringLiteral("NFE_TIPO_CONTRIBUINTE_CLI")) == QLatin1String("N")) {
            bool ok = false;
            const TfscindIEDest doc = StrToIndIEDest(ok, e.indIEDest);
            if (ok)
                ind = doc;
        } else {
            // Stored at once with the work of the main transaction so far.
            try {
                Query u(m_conexao,
                        QStringLiteral("update TB_NFVENDA set IND_IE_DEST = :IND where ID_NFVENDA = :ID"),
                        m_transacao.get());
                u.param(QStringLiteral("IND")).setString(IndIEDestToStr(ind));
                u.param(QStringLiteral("ID")).setInteger(m_id);
                u.execute();
                m_transacao->commitRetaining();
            } catch (const std::exception &) {
                m_transacao->rollback();
                m_transacao->start();
                m_commit = false;
            }
        }
    }
    m_doc->Dest.indIEDest = ind;
    m_doc->Dest.IE = ind == TfscindIEDest::inNaoContribuinte ? QString() : ie;
}

bool TGeraNFe::montaDestinatario()
{
    TDest &d = m_doc->Dest;
    const TLinhaDados &c = m_cliente;
    // A document without a recipient goes straight to the items.
    if (c.inteiro(QStringLiteral("ID_CLIENTE")) <= 0)
        return true;
    const QString uf = c.texto(QStringLiteral("UF")).trimmed();
    const QString ufEmit = m_emitente.texto(QStringLiteral("UF")).trimmed();
    const bool nfce = m_modelo == TfscModeloDF::moNFCe;
    auto rua = [](const TLinhaDados &r) {
        return TiraCaracteresEspeciais(r.texto(QStringLiteral("END_TIPO")) + QLatin1Char(' ') +
                                       r.texto(QStringLiteral("END_LOGRAD")))
            .trimmed();
    };
    auto cep = [](const TLinhaDados &r) {
        const QString digitos = ApenasNumeros(r.texto(QStringLiteral("END_CEP")));
        return digitos.isEmpty() ? 0 : digitos.toInt();
    };
    // A place with its address from `r` (the delivery row or the pick-up row).
    auto endereco = [&](TLocal &e, const TLinhaDados &r, const QString &colunaCidade,
                        const QString &colunaUF) {
        e.xLgr = rua(r);
        e.nro = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_NUMERO")));
        e.xCpl = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_COMPLE")));
        e.xBairro = TiraCaracteresEspeciais(r.texto(QStringLiteral("END_BAIRRO")));
        e.CEP = cep(r);
        if (r.inteiro(QStringLiteral("ID_CIDADE")) != 0) {
            e.cMun = r.inteiro(QStringLiteral("ID_CIDADE"));
            e.xMun = TiraCaracteresEspeciais(r.texto(colunaCidade));
            e.UF = r.texto(colunaUF).trimmed();
        }
    };
    // The delivery place under the recipient's own identity.
    auto entregaDoCliente = [&] {
        TEntrega &e = m_doc->Entrega;
        e.xNome = c.texto(QStringLiteral("NOME"));
        e.CNPJCPF = ApenasNumeros(c.texto(QStringLiteral("CPF_CNPJ")));
        endereco(e, m_entrega, QStringLiteral("NOME_CIDADE"), QStringLiteral("SIGLA_UF"));
        const QString fone =
            ApenasNumeros(c.texto(QStringLiteral("DDD_COMER")) + c.texto(QStringLiteral("FONE_COMER")));
        if (fone.size() >= 6)
            e.fone = fone;
        if (c.inteiro(QStringLiteral("ID_PAIS")) > 0) {
            e.cPais = c.inteiro(QStringLiteral("ID_PAIS"));
            e.xPais = c.texto(QStringLiteral("NOME_PAIS"));
        }
        e.email = c.texto(QStringLiteral("EMAIL_CONT")).trimmed();
    };

    if (c.texto(QStringLiteral("ID_CIDADE")).trimmed() == QLatin1String("9999999")) {
        // A recipient abroad: its own country, no state, never a delivery place.
        d.EnderDest.xLgr = rua(c);
        d.EnderDest.nro = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_NUMERO")));
        d.EnderDest.xCpl = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_COMPLE")));
        d.EnderDest.xBairro = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_BAIRRO")));
        d.idEstrangeiro = c.texto(QStringLiteral("ID_ESTRANG")).trimmed();
        d.EnderDest.cMun = 9999999;
        d.EnderDest.xMun = TiraCaracteresEspeciais(c.texto(QStringLiteral("CIDADE")));
        d.EnderDest.UF = QStringLiteral("EX");
        d.EnderDest.cPais = c.inteiro(QStringLiteral("ID_PAIS"));
        d.EnderDest.xPais = c.texto(QStringLiteral("NOME_PAIS"));
    } else if (!(nfce && uf != ufEmit)) {
        if (!c.texto(QStringLiteral("ID_CIDADE")).trimmed().isEmpty())
            d.EnderDest.cMun = c.inteiro(QStringLiteral("ID_CIDADE"));
        d.EnderDest.xMun = TiraCaracteresEspeciais(c.texto(QStringLiteral("CIDADE")));
        d.EnderDest.CEP = cep(c);
        d.EnderDest.UF = uf;
        auto cidadeDaEntrega = [&] {
            d.EnderDest.CEP = cep(m_entrega);
            d.EnderDest.cMun = m_entrega.inteiro(QStringLiteral("ID_CIDADE"));
            d.EnderDest.xMun = TiraCaracteresEspeciais(m_entrega.texto(QStringLiteral("NOME_CIDADE")));
            d.EnderDest.UF = m_entrega.texto(QStringLiteral("SIGLA_UF")).trimmed();
        };
        const bool entregaMarcada =
            m_documento.texto(QStringLiteral("ENDERECO_ENTREGA")) == QLatin1String("S") && !m_entrega.vazia();
        const QString ufEntrega = m_entrega.texto(QStringLiteral("SIGLA_UF")).trimmed();
        if (m_venda && m_documento.texto(QStringLiteral("IND_IE_DEST")) != QLatin1String("1") &&
            entregaMarcada && ufEntrega != ufEmit && uf == ufEmit) {
            // A non-contributor of the issuer's state receiving in another state: the city part of the
            // delivery address.
            if (ApenasNumeros(m_entrega.texto(QStringLiteral("END_CEP"))).isEmpty() ||
                m_entrega.inteiro(QStringLiteral("ID_CIDADE")) == 0) {
                MostraMensagem(QStringLiteral("Verifique e cadastre corretamente o endereço de entrega."),
                               platform::MessageKind::Information);
                return false;
            }
            cidadeDaEntrega();
        }
        if (!m_venda && entregaMarcada) {
            if (m_entrega.texto(QStringLiteral("IND_IE_DEST")).trimmed() == QLatin1String("9") &&
                ufEntrega != ufEmit) {
                if (m_entrega.inteiro(QStringLiteral("ID_CIDADE")) == 0) {
                    MostraMensagem(QStringLiteral("Cidade não informada no cadastro do cliente, verifique!"),
                                   platform::MessageKind::Information);
                    return false;
                }
                cidadeDaEntrega();
                m_doc->Ide.idDest = TfscDestinoOperacao::doInterestadual;
            }
            entregaDoCliente();
        }
        d.EnderDest.xLgr = rua(c);
        d.EnderDest.nro = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_NUMERO")));
        d.EnderDest.xCpl = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_COMPLE")));
        d.EnderDest.xBairro = TiraCaracteresEspeciais(c.texto(QStringLiteral("END_BAIRRO")));
        d.EnderDest.cPais = 1058;
        d.EnderDest.xPais = QStringLiteral("BRASIL");
        if (m_venda && !m_entrega.vazia()) {
            if (m_nfvenda.texto(QStringLiteral("ENDERECO_ENTREGA")) == QLatin1String("S")) {
                entregaDoCliente();
            } else if (m_nfvenda.inteiro(QStringLiteral("ID_CLIENTE_ENTREGA")) > 0) {
                // Delivery to another customer: that customer's identity and main address.
                TEntrega &e = m_doc->Entrega;
                e.xNome = m_entrega.texto(QStringLiteral("NOME"));
                e.CNPJCPF = ApenasNumeros(m_entrega.texto(QStringLiteral("CNPJ_CPF")));
                const QString ie = m_entrega.texto(QStringLiteral("IE_RG")).trimmed();
                e.IE = ie.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("ISENTO")
                           : ApenasNumeros(ie);
                endereco(e, m_entrega, QStringLiteral("NOME_CIDADE"), QStringLiteral("SIGLA_UF"));
                const QString fone = ApenasNumeros(m_entrega.texto(QStringLiteral("FONE")));
                if (fone.size() >= 6)
                    e.fone = fone;
                if (m_entrega.inteiro(QStringLiteral("ID_PAIS")) > 0) {
                    e.cPais = m_entrega.inteiro(QStringLiteral("ID_PAIS"));
                    e.xPais = m_entrega.texto(QStringLiteral("PAIS"));
                }
                e.email = m_entrega.texto(QStringLiteral("EMAIL_CONT")).trimmed();
            }
        }
    }

    // The pick-up place of a sale.
    if (m_venda && !m_retirada.vazia()) {
        const TLinhaDados &r = m_retirada;
        TRetirada &e = m_doc->Retirada;
        e.CNPJCPF = ApenasNumeros(r.texto(QStringLiteral("CNPJ")));
        e.xNome = r.texto(QStringLiteral("NOME"));
        endereco(e, r, QStringLiteral("CIDADE"), QStringLiteral("UF"));
        if (r.inteiro(QStringLiteral("ID_PAIS")) > 0) {
            e.cPais = r.inteiro(QStringLiteral("ID_PAIS"));
            e.xPais = r.texto(QStringLiteral("NOME_PAIS"));
        }
        const QString fone = ApenasNumeros(r.texto(QStringLiteral("DDD_COMER"))) +
                             ApenasNumeros(r.texto(QStringLiteral("FONE_COMER")));
        if (fone.size() >= 6)
            e.fone = fone;
        e.email = r.texto(QStringLiteral("EMAIL_CONT")).trimmed();
        e.IE = ApenasNumeros(r.texto(QStringLiteral("INSC_ESTAD")));
    }

    // Identity: an NFC-e takes the name and document typed at the sale, each when given.
    if (nfce) {
        const TLinhaDados nome = PrimeiraLinha(
            m_conexao, *m_transacao, QStringLiteral("select * from TB_NFVENDA_NOME where ID_NFVENDA = :ID"),
            m_nfeLinha.inteiro(QStringLiteral("ID_NFVENDA")));
        if (!nome.texto(QStringLiteral("CPF_CNPJ")).trimmed().isEmpty())
            d.CNPJCPF = ApenasNumeros(nome.texto(QStringLiteral("CPF_CNPJ")));
        if (!nome.texto(QStringLiteral("NOME")).trimmed().isEmpty())
            d.xNome = nome.texto(QStringLiteral("NOME"));
        if (!nome.texto(QStringLiteral("EMAIL")).trimmed().isEmpty())
            d.email = nome.texto(QStringLiteral("EMAIL")).trimmed();
    } else {
        if (d.idEstrangeiro.isEmpty())
            d.CNPJCPF = ApenasNumeros(c.texto(QStringLiteral("CPF_CNPJ")));
        d.xNome = c.texto(QStringLiteral("NOME"));
        d.email = c.texto(QStringLiteral("EMAIL_NFE")).trimmed().left(60);
    }
    const QString fone =
        ApenasNumeros(c.texto(QStringLiteral("DDD_COMER")) + c.texto(QStringLiteral("FONE_COMER")));
    if (fone.size() >= 6)
        d.EnderDest.fone = fone;
    d.IM = ApenasNumeros(c.texto(QStringLiteral("INSC_MUNIC")));

    // The accountant may download the document.
    const QString contador = ApenasNumeros(LeParametro(m_conexao, QStringLiteral("NFE-CNPJCONTADOR")));
    if (!contador.isEmpty())
        m_doc->autXML.New().CNPJCPF = contador;
    if (m_venda)
        d.ISUF = c.texto(QStringLiteral("INSC_SUFRAMA")).trimmed();
    return true;
}

bool TGeraNFe::verificaNCM()
{
    QString lista;
    for (const TLinhaDados &i : m_itens) {
        if (i.inteiro(QStringLiteral("ID_TIPOITEM")) == 9)
            continue;
        if (i.texto(QStringLiteral("COD_NCM")).trimmed().isEmpty())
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
