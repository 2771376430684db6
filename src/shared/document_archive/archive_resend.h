#pragma once

#include <functional>

#include <QString>

#include "shared/document_archive/archive_upload.h"

namespace tavil::platform::db {
class Connection;
}

// The resend of one issued document's XML to the document archive on the user's request (the issued-sales
// window of the point of sale, the NF-e issuer): checks that the document may go, asks before sending one
// already sent, finds its files under the XML folder (CF-e SAT: under the program's folder), uploads each
// and waits for the archive's answer before saying how it went. No widgets: messages and questions go
// through the message hook, the wait popup through `Aguarde`.
namespace tavil::shared {

class TReenvioNotelio
{
public:
    // `AModelo` "55", "65" or "59"; `AChave` the row's access key; `aID_NFVenda` the sale.
    static TReenvioNotelio Reenviar(platform::db::Connection &AConexao, const QString &AModelo,
                                    const QString &AChave, int aID_NFVenda);

    // Runs the resend with this object's hooks (Reenviar uses the defaults).
    void Executa(platform::db::Connection &AConexao, const QString &AModelo, const QString &AChave,
                 int aID_NFVenda);

    // Shows (true) or closes (false) the wait popup "Aguarde, enviando XML..."; empty: none.
    std::function<void(bool mostra, const QString &mensagem)> Aguarde;
    // One upload and its outcome (default: TThreadEnviaDadosApi::EnviaAguardando).
    std::function<TResultadoEnvioApi(const QByteArray &xml, const QString &chave, int idNFVenda,
                                     bool producao, const QString &modelo)>
        Envia;

private:
    void ReenviarNFe(platform::db::Connection &conexao, int idNFVenda);
    void ReenviarCFeSat(platform::db::Connection &conexao, int idNFVenda);
    // True when the document's file was found and its upload ran (`resultado` its outcome).
    bool EnviaArquivoXml(const QString &pasta, const QString &relativo, const QString &modelo,
                         TResultadoEnvioApi &resultado);
    // False when the document was sent before and the user does not want it sent again.
    bool PodeEnviar(platform::db::Connection &conexao, const QString &tabelaCancelamento, int idNFVenda);
    void Informa(const QList<TResultadoEnvioApi> &resultados) const;

    int m_idNFVenda = 0;
    QString m_chave;
    bool m_producao = false;
};

} // namespace tavil::shared
