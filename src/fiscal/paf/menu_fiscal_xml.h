#pragma once

#include "platform/xml/certificado_a1.h"

#include <QDateTime>
#include <QString>

// The Menu Fiscal XML of a register file: the text file, Base64 in a CDATA inside menuFiscal/arquivo,
// signed as a whole with the store's NFC-e certificate (RSA-SHA256).
namespace tavil::fiscal::paf {

// The text of a file as its lines, each ended by CR LF whatever ended it in the file (CR LF, LF or CR; the
// last line also when nothing ended it). An empty file gives an empty text.
QByteArray LeArquivoTexto(const QByteArray &bytes);

// The six lines of the unsigned document, each ended by CR LF. `conteudo` is the text file's bytes
// (Windows-1252, CR LF lines); `data` and `hora` are written as ddmmyyyy and hhmmss.
QByteArray MontaMenuFiscalXml(const QString &nroArquivo, const QByteArray &conteudo, const QDateTime &momento,
                              const QString &espacoNomes);

// Signs the document (enveloped signature of the whole document, certificate in KeyInfo) and returns the
// signed text. Throws platform::ErroAssinaturaXml; a key that cannot sign with SHA-256 names "dgstSHA256".
QString AssinaMenuFiscal(const QByteArray &xml, const platform::CertificadoA1 &certificado);

// Writes the Menu Fiscal XML of a text file: reads the file (LeArquivoTexto), builds and signs the document,
// and puts it under `sCaminhoNomeXML` (replacing the old one) only once it is signed. A missing text file, a
// namespace not configured or a failed signing raise an error and leave no XML of that name (the text file
// stays). Throws std::runtime_error (platform::ErroAssinaturaXml for the signing).
void GravaXML(const QString &sTipodoc, const QString &sCaminhoNomeXML, const QString &sCaminhoENome,
              const platform::CertificadoA1 &certificado, const QString &espacoNomes,
              const QDateTime &momento);

} // namespace tavil::fiscal::paf
