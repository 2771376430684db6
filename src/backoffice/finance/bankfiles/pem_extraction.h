#pragma once

#include <QString>

// The "Ferramentas" page's extraction: the client certificate and private key of an A1 certificate file
// (PKCS#12) written as PEM files into the folder where the bank API clients read them. The password opens
// the file and is forgotten; it is never stored or logged.
namespace tavil::backoffice {

struct TResultadoExtracao
{
    bool ok = false;
    QString mensagem; // the text to show (success or failure), information in both cases
    QString campo;    // "senha" when the focus goes to the password
};

// The output names by bank: "748" Sicredi's, any other Sicoob's (key first).
QString ArquivoChaveExtraida(const QString &codBanco);
QString ArquivoCertificadoExtraido(const QString &codBanco);

// Extracts into `pasta` (the program folder). Both files are written owner-only under temporary names and
// renamed into place together, so a failure leaves the earlier files as they were.
TResultadoExtracao ExtraiChaveCertificado(const QString &arquivoPfx, const QString &senha,
                                          const QString &codBanco, const QString &pasta);

} // namespace tavil::backoffice
