#pragma once

#include <functional>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The certificate test of a Santa Catarina station at start-up: a small file signed with the company's
// certificate shows early whether the PAF-NFC-e files can be generated.
namespace tavil::pos {

// Signs the text file into the XML file with the company's certificate (the PAF-NFC-e generator's
// GravaXML); throws on failure.
using TAssinaArquivoTeste = std::function<void(const QString &arquivoTexto, const QString &arquivoXml)>;

enum class TResultadoTesteCertificado { NaoExecutado, Assinado, FalhaDigest, OutraFalha };

// Whether the test runs: the company's state is "SC" and a certificate is configured (NFCE-CERT-REPOSITORIO
// "0" with NUMCERTIFICADO + CNPJ digits, or "1" with NFCE-CERT-CAMINHO).
bool TesteCertificadoAplicavel(platform::db::Connection &conexao, const QString &uf, const QString &cnpj);

// Writes "1.txt" holding "1" into a private temporary folder (never beside the program), signs it into
// "1.xml" beside it and removes both. A failure whose message holds "dgstSHA256" answers FalhaDigest with the
// message in `erro`; any other failure OutraFalha (ignored by the caller). No signer: NaoExecutado.
TResultadoTesteCertificado ExecutaTesteCertificado(const TAssinaArquivoTeste &assina,
                                                   QString *erro = nullptr);

// The question shown after FalhaDigest.
QString PerguntaCertificadoIncorreto(const QString &erro);

// The help article offered then: [CFE] ARTIGO_CERTIFICADO of the installation settings (empty: none).
QString ArtigoCertificado();

} // namespace tavil::pos
