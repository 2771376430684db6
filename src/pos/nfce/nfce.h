#pragma once

#include <memory>

#include <QDate>
#include <QString>

#include "fiscal/nfe/model/nfe_enums.h"

class QObject;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal {
class TFscNFe;
class TFscIntegrador;
} // namespace tavil::fiscal

namespace tavil::pos {

// The point of sale's object for every NFC-e (model 65) operation. It keeps no NF-e component between
// operations: each one makes its own TFscNFe, configures it with ConfiguraFscNFe, uses it and frees it.
class TNFCe
{
public:
    // `pConnection` null: the program's main connection. `AOwner` is the window the messages belong to.
    explicit TNFCe(QObject *AOwner = nullptr, platform::db::Connection *pConnection = nullptr);
    ~TNFCe();
    TNFCe(const TNFCe &) = delete;
    TNFCe &operator=(const TNFCe &) = delete;

    // Everything the component needs from the NFC-e parameters (NFCE_*, NFCE-*): the issuer's state (MG:
    // 120 s of web-service time-out), model 65, layout 4.00 only for NFCE_VERSAO "4.00" (else 3.10), QR
    // code 2.00, homologation only for NFCE_AMBIENTE "2", the certificate (a PFX file in advanced mode, else
    // the token serial TCFeDados::sNumCertificado), the folders under "logNFCe", the CSC of NFCE_TOKEN (the
    // first six characters are its identifier, the rest the code), the back ends, Ceará's integrator and
    // the status display. Raises what the reads raise; a back-end value that is not an integer raises
    // platform::EConvertError.
    void ConfiguraFscNFe(fiscal::TFscNFe &nfe);

    // The expiry date of the configured certificate, also stored as VALIDADE_CERTIFICADO_NFCE. Raises
    // EFscException "Certificado Digital não configurado!" when none is configured.
    QDate DataVencimentoCertificado();

    // The status display of a component's status change (the NFC-e's texts); idle hides it.
    static void StatusNFCeChange(fiscal::TFscNFe &nfe);
    static QString TextoStatusNFCe(fiscal::TStatusFscNFe status);

    // The owner of the messages: the owner given, else the application.
    QObject *HandleJanela() const;

    // The receipt number (nRec) of a batch answer; empty when the answer carries none or is not XML.
    static QString ExtraiNumeroRecibo(const QString &xml);

    // The technical-responsible group may be filled (set by ConfiguraFscNFe).
    bool CSRTLiberado = false;
    // Folder of the XML files, with a trailing "/".
    QString sCaminhoXMLs;

    platform::db::Connection &Connection() { return *m_connection; }

private:
    QObject *FOwner = nullptr;
    platform::db::Connection *m_connection = nullptr;
    // Ceará's integrator of the component last configured (the component does not own it).
    std::unique_ptr<fiscal::TFscIntegrador> m_integrador;
};

// The NFC-e's file of this access key under the XML folder: `pastaXML` + "logNFCe/NFCe/" + key +
// "-nfe.xml" (the folders the component saves to).
QString CaminhoArquivoNFCe(const QString &pastaXML, const QString &chave);
// The file at `caminho`, or one whose folders and name differ from it only in case (files copied from a
// Windows station, "LogNFCE/NFCe"); empty when there is none.
QString LocalizaArquivoNFCe(const QString &caminho);

// The text "Sem resposta do Integrador. Abra-o e faça novamente a operação.".
QString TextoSemRespostaIntegrador();

} // namespace tavil::pos
