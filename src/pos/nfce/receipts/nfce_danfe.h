#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "fiscal/nfe/model/nfe_document_tree.h"
#include "platform/core/currency.h"
#include "pos/nfce/receipts/cupom_dados.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/sale_data/dados_venda_pdv.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
class PreparedReport;
} // namespace tavil::platform::report

namespace tavil::pos {

namespace fscCFe {
class TCFe;
}
namespace fscCFeCanc {
class TCFeCanc;
}

// What the receipt takes from the sale screen: its display decimals and its terminal settings.
struct TDadosTelaVenda
{
    // the decimals the program read at start-up, which the sale screen shows
    int CasasQuantidade = shared::CasasDecimaisQtde;
    int CasasPreco = shared::CasasDecimaisPreco;
    int ModeloPOS = 0; // MODELO_POS of the station's terminal settings
    // The till's Daxo terminal (server, port, waiting time in minutes, acquirer and serial) and the
    // installation identifier the sale screen holds, for printing on that terminal.
    shared::pos::TConfigDaxoPOS Daxo;
    QString SerialSistema;
};

// What the sale screen of till `idPdv` gives its receipts: its quantity and price decimals, the till's
// first Daxo terminal (with its model) and the station's installation identifier.
TDadosTelaVenda DadosTelaVendaDoCaixa(platform::db::Connection &conexao, int idPdv, int casasQuantidade,
                                      int casasPreco);

// Printing on a payment terminal, replaceable (tests; terminals whose client is not in this version).
// Each returns true when the terminal printed; false with `erro` set when it refused.
struct TTerminaisPOS
{
    // Stone: the acquirer's order of the card payment, the JPEG of the receipt.
    std::function<bool(const QString &pedidoId, const QString &arquivoJpg, QString &erro)> stone;
    // Daxo: the Base64 text of the PDF. Empty: the sale screen's terminal through the Daxo client.
    std::function<bool(const QString &pdfBase64, QString &erro)> daxo;
};

// The consumer's receipts of a recorded point-of-sale sale, never shown: the DANFE NFC-e from its
// authorised XML, the CF-e SAT extract (and its cancellation), the term-sale voucher and the printer test.
// The question of a print that finds no printer at the station: the reason and "Deseja abrir o documento
// em PDF?"; true when the user answers yes (TfrmNFCeDanfe::OferecePdfSemImpressora).
bool PerguntaPdfSemImpressora(const QString &motivo);

// Failures that stop the job raise ErroImpressao (texts may carry "[n]").
class TfrmNFCeDanfe
{
public:
    // `pConnection` null: the main connection. `pTipoCFe`: "NFCE" or "SAT". The printer settings are not
    // owned. The station file (TCFeDados::sArquivoIni unless `arquivoIni` names another) gives the copies.
    TfrmNFCeDanfe(platform::db::Connection *pConnection, const QString &pTipoCFe, TImpressao *pImpressao,
                  const QString &arquivoIni = {});
    ~TfrmNFCeDanfe();

    void ImprimeNFCe(int iIDNFVenda, bool bShow = false, bool bPDF = false);
    void ImprimeSAT(int iIDNFVenda);
    void ImprimeComprovantePrazo(int iIDNFVenda, platform::Currency cValorPrazo = {});
    void ImprimeNFCeTeste();

    TDadosTelaVenda TelaVenda;
    // How "bPDF" opens the written file (none by default: the PDF is written only).
    std::function<void(const QString &arquivo)> AbrePDF;
    // Asked, with the reason (a "[n]" text), when a print finds no printer at the station: true shows the
    // NFC-e in the program's viewer instead (its copies are not printed), false prints nothing. None: the
    // reason is raised.
    std::function<bool(const QString &motivo)> OferecePdfSemImpressora;
    static void DefineTerminaisPOS(const TTerminaisPOS &terminais);
    // "A NFC-e não foi impressa no <device>." + line break + "Será feita a impressão normal da NFC-e."
    static QString MensagemFalhaPOS(const QString &dispositivo);

    // The folders, from the XML folder (PastaXML).
    QString sLocalXML, sLocalXMLSat, sLocalXMLSatCanc;
    int iViasImpressaoCfe = 1;
    int iViasPrazo = 0;
    const TDadosCupom &Dados() const { return m_dados; }
    QString sQRCode, sQRCodeCanc;

    // The item texts of the reduced layouts (exposed for the tests of the fixed-width rule).
    static QString ArquivoPDF(const QString &pastaXml, const QString &subpasta, const QString &chave);

private:
    platform::db::Connection &Conexao() const;
    QString Parametro(const QString &nome) const;
    // The recorded sale being printed, read once per print (an empty value when there is none).
    const TDadosVendaPdv &Venda();
    // The header's customer as it stands on record; 0 when the header names none or it is gone.
    int ClienteCadastrado();

    void PreencheDadosCupomNFCe(const fiscal::TNFe &nfe);
    void PreencheEmitente(const fiscal::TNFe &nfe);
    void PreencheItens(const fiscal::TNFe &nfe);
    void PreenchePagamentos(const fiscal::TNFe &nfe);
    void PreencheTributos();
    void PreencheConsumidor(const fiscal::TNFe &nfe);
    void PreencheIdentificacao(const fiscal::TNFe &nfe);
    void PreencheProcessamento(const fiscal::TNFe &nfe);
    // The document's text, the seller, the card lines and award (NFC-e only), cash-back, the issuer line
    // and the simple change.
    QString InformacoesComplementares(const QString &infCpl, const fiscal::TNFe *nfe);
    QString QRCodeDoDocumento(const fiscal::TNFe &nfe) const;

    void PreencheDadosCupomCFe(const fscCFe::TCFe &cfe);
    void PreencheEmitenteCFe(const fscCFe::TCFe &cfe);
    void PreencheItensCFe(const fscCFe::TCFe &cfe);
    void PreencheConsumidorCFe(const QString &cnpjcpf, const QString &nome);
    void PreencheCancelamentoSAT(const fscCFe::TCFe &cfe, const fscCFeCanc::TCFeCanc &canc);
    void EscolhePaginaCupom(platform::report::Report &relatorio);
    void DefineVariaveisCupom(platform::report::Report &relatorio);
    QByteArray LogoEmitente() const;
    void Prepara(platform::report::Report &relatorio);
    void Imprime(const platform::report::Report &relatorio, int copias);
    void ExportaPDF(const platform::report::Report &relatorio, const QString &arquivo);
    bool ImprimeNoTerminalPOS(const QString &idNFe);
    // `ajusteDecimosMm`: the full-width texts narrowed by that many tenths of a millimetre.
    std::unique_ptr<platform::report::Report> PreparaImpressaoPOS(int margem, int ajusteDecimosMm = 0);
    static const TTerminaisPOS &TerminaisPOS();
    static const TTerminaisPOS &TerminaisInstalados();

    platform::db::Connection *m_conexao;
    QString m_tipoCFe;
    TImpressao *m_impressao;
    int m_idNFVenda = 0;
    std::optional<TDadosVendaPdv> m_venda; // of m_idNFVenda
    bool m_contingenciaOffline = false;
    fiscal::TNFe m_nfce;
    bool m_temNFCe = false;
    TDadosCupom m_dados;
    QString m_via;
    QString m_mensagemFiscal;
    bool m_testeSat = false;
};

} // namespace tavil::pos
