#pragma once

#include <QString>

#include "platform/core/datetime.h"

// The 44-digit access key of a fiscal document: building, drawing its numeric code, the check digit,
// validation, printed forms and taking it apart.
namespace tavil::fiscal {

// The key: state (2), "YYMM" of the issue date (4), issuer CNPJ or CPF padded to 14, model (2),
// series (3), number (9), emission type (1), then the numeric code (8), or, when `digitoExtra` is not
// -1, that digit (1) and the code (7); and the check digit. A code of 0 is drawn with
// GeraCodigoNumerico; a negative code counts as 0.
QString MontaChaveAcesso(int codigoUF, platform::TDateTime dataEmissao, const QString &cnpjCpf, int modelo,
                         int serie, int numero, int tipoEmissao, int codigoNumerico, int digitoExtra = -1);

// A numeric code of `tamanho` digits drawn from the system's cryptographic random source, never equal
// to the document number nor one of the codes the layout forbids for that length.
int GeraCodigoNumerico(int numeroDocumento, int tamanho = 8);
bool CodigoNumericoPermitido(int codigo, int numeroDocumento, int tamanho = 8);

// Check digit of a key body (modulo 11, weights 2..9 from the right); true only for exactly 43 digits.
bool CalculaDigitoChave(const QString &corpo, int &digito);
bool ChaveAcessoValida(const QString &chave);

QString FormataChaveAcesso(const QString &chave); // groups of four digits
QString FormataNumeroNF(const QString &numero);   // "000.000.123"

int ExtraiCodigoUFChave(const QString &chave);
QString ExtraiModeloChave(const QString &chave);
int ExtraiSerieChave(const QString &chave);
int ExtraiNumeroChave(const QString &chave);
int ExtraiTipoEmissaoChave(const QString &chave);
int ExtraiCodigoNumericoChave(const QString &chave);
int ExtraiDigitoChave(const QString &chave);
QString ExtraiCNPJCPFChave(const QString &chave);

} // namespace tavil::fiscal
