#pragma once

#include <memory>

#include <QString>

#include "fiscal/danfe/danfe_dados.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/webservices/fsc_nfe.h"

class QTemporaryDir;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal {

// Prints, previews or exports to PDF the DANFE and the correction letters of a recorded sale's NF-e, from
// the files the issuing routines stored in the XML folder. Made per use: create, call one operation, free.
class TFormDanfeNFe
{
public:
    explicit TFormDanfeNFe(platform::db::Connection &conexao);
    ~TFormDanfeNFe();
    TFormDanfeNFe(const TFormDanfeNFe &) = delete;
    TFormDanfeNFe &operator=(const TFormDanfeNFe &) = delete;

    static QString Caption() { return QStringLiteral("DANFE - NFe"); }

    TFscNFe FscNFe;
    TFscNFeDANFEFR FscNFeDANFEFR1;
    // The datasets of the form's own path, filled from NFeImpressa by CarregaConsultas.
    TDanfeDataSet CDScabecario{QStringLiteral("frxDBDcabecario")};
    TDanfeDataSet CDSemitente{QStringLiteral("frxDBDemitente")};
    TDanfeDataSet CDSdestinatario{QStringLiteral("frxDBDdestinatario")};
    TDanfeDataSet cdsRetirada{QStringLiteral("frxDBDRetirada")};
    TDanfeDataSet cdsEntrega{QStringLiteral("frxDBDEntrega")};
    TDanfeDataSet CDStotal{QStringLiteral("frxDBDtotal")};
    TDanfeDataSet CDStransp{QStringLiteral("frxDBDtransp")};
    TDanfeDataSet CDScobranca{QStringLiteral("frxDBDcobranca")};
    TDanfeDataSet CDSitem{QStringLiteral("frxDBDitem")};
    TDanfeDataSet cdsLote{QStringLiteral("frxDBDLote")};
    // Fills the ten datasets above from the document (empty datasets without one).
    void CarregaConsultas(const TNFe *nfe);
    // The correction letter's row (CNPJ, dhEvento, NRONFE, ...), filled by CarregaConsultasCCe.
    TDanfeDataSet CDSCCe{QStringLiteral("CCe")};
    // The program's folder (the layout names are taken under its "Fast" folder).
    QString PastaPrograma;

    // bCriarPDF: the PDF only; bVisualizarPDF: the preview; neither: the printer.
    void NFe_ImprimeDanfe(int iIdVenda, bool bCriarPDF, bool bVisualizarPDF);
    // bVisualizarPDF prints the letter on the default printer (and opens its PDF when one is written);
    // bCriarPDF writes its PDF; bMostrarMsg says where the PDF went.
    void NFe_ImprimeCCe(int iIdVenda, bool bCriarPDF, bool bVisualizarPDF, bool bMostrarMsg,
                        int iNumSeqEvento);
    void CarregaConsultasCCe();

    // The document loaded by the last NFe_ImprimeDanfe (null when none).
    const TNFe *NFeImpressa() const { return m_nfeImpressa; }
    // The full name of the last PDF written.
    QString ArquivoPDF() const { return m_arquivoPDF; }

private:
    void CarregaLogoEmitente();
    void ApagaLogo();
    QString MensagemCashback(int idVenda) const;
    QString ComplementoInformacoes(const TNFe &nfe, int idVenda, int idCliente, int idCashback) const;

    platform::db::Connection &m_conexao;
    const TNFe *m_nfeImpressa = nullptr;
    QString m_arquivoPDF;
    std::unique_ptr<QTemporaryDir> m_pastaLogo;
};

} // namespace tavil::fiscal
