#pragma once

#include <stdexcept>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// The station is not configured to issue its kind of document; the text is one of the two below.
class EConfiguracaoCFe : public std::runtime_error
{
public:
    explicit EConfiguracaoCFe(const QString &mensagem);
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

class TCFeFuncoes
{
public:
    static const QString MensagemConfiguracaoNFCe;
    static const QString MensagemConfiguracaoCFe;

    // True when this station can issue its document kind (TCFeDados::sTipoCFe, with TEmitente and
    // TCFeDados loaded); otherwise raises EConfiguracaoCFe with MensagemConfiguracaoNFCe or
    // MensagemConfiguracaoCFe. Parameters and RDB$SUP are read on `Connection` (null: the main one).
    //   NFC-e: NFCE_AMBIENTE "1" (production) or "2" (homologation); in production NFCE_SERIE_PRODUCAO
    //   must name a model-65 series of TB_NFVENDA_GEN_ID; NFCE-CERT-REPOSITORIO "0" needs the certificate
    //   number (NUMCERTIFICADO + CNPJ digits), "1" the certificate file NFCE-CERT-CAMINHO.
    //   CF-e SAT: with the device on this station, SAT/CODIGOATIVACAO of the station file and
    //   RDB$SUP.SIGNACSAT; with the device on a server, its address and port.
    static bool VerificaConfigCFe(platform::db::Connection *Connection = nullptr);
};

} // namespace tavil::pos
