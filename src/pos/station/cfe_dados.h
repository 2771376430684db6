#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// How this station issues its consumer documents, loaded once at start-up (after TEmitente) and read by
// the NFC-e and the CF-e SAT routines (one per process, on the main thread).
class TCFeDados
{
public:
    static inline QString sTipoDispositivo;   // "NFCE_DESKTOP" in the point-of-sale program
    static inline QString sArquivoIni;        // the station settings file (ArquivoIniEstacao)
    static inline QString sArquivoIniEmpresa; // the station's file of this company (ArquivoIniEmpresaEmUso)
    // Parameter "NUMCERTIFICADO" + the CNPJ's digits: the serial number of the company's A3 certificate,
    // which the web services find on the PKCS#11 token (NumeroSerie of their configuration, the module
    // being PKCS11_MODULO of tavil.ini).
    static inline QString sNumCertificado;
    static inline QString sTipoCFe; // "NFCE" or "SAT"
    // Where the SAT device is: on this station, or on the SAT-sharing server at this address and port.
    // Not loaded here: the sale screen reads them from the company's file during the start-up.
    static inline bool bSatLocal = false;
    static inline QString sSatServidorIP;
    static inline QString sSatServidorPorta;
    static inline QString sSatLayout; // SAT layout version, "0,07" when the file gives none

    // Fills the fields above except the three SAT-mode ones, with TEmitente already loaded:
    // the files; the certificate number from the shared parameter row on `pConnection` (null: the main
    // connection); the document kind: "NFCE" for a company outside SP and CE (states without SAT, no
    // layout), else CAIXA/TIPOCFE of the company's file, written there as "NFCE" when it is blank, and the
    // layout SAT/LAYOUT. A missing or unreadable file reads as empty; a failed write of TIPOCFE (its
    // message shown) leaves "NFCE" in use. `bMEI` is false in this program and changes nothing.
    static void Carregar(bool bMEI, const QString &sTipoDispositivo,
                         platform::db::Connection *pConnection = nullptr);
    // The texts back to empty (at program end); bSatLocal false.
    static void Limpar();
};

} // namespace tavil::pos
