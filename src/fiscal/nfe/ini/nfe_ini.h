#pragma once

#include <QString>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/nfe/ini/nfe_ini_texto.h"
#include "fiscal/nfe/model/nfe_document_tree.h"
#include "fiscal/nfe/model/nfe_enums.h"

// The NF-e INI document: one whole NF-e or NFC-e as INI text (one section per group, numbered sections
// for repeated groups, one key per field; older key names accepted on reading; decimals with "," or
// "."; dates dd/mm/yyyy; names compared without regard to case).
namespace tavil::fiscal {

// What reading and writing take from the NF-e component's configuration.
struct TConfigNFeIni
{
    TfscVersaoDF VersaoDF = TfscVersaoDF::ve400;                 // default of "Versao"
    int FormaEmissaoCodigo = 1;                                  // default of "tpEmis"
    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao; // default of "tpAmb"
    TfscModeloDF ModeloDF = TfscModeloDF::moNFe;                 // prefix of the writer's key message
};

struct TConfiguracoesNFe;

// The platform's INI loader: an INI text (escapes "\x" + two hexadecimal digits replaced) or the name
// of a file holding one. Raises EFscException with "String INI informada não é válida." or
// "Arquivo: <name> não encontrado.".
TNFeIniTexto CarregarIniArgumento(const QString &AIniString);

// The values reading and writing take from the NF-e component's configuration.
TConfigNFeIni ConfigNFeIni(const TConfiguracoesNFe &configuracoes);

// Fills the tree from an INI text or from the name of a file holding one. In a text, "\x" followed by
// two hexadecimal digits stands for the Windows-1252 character of that code. Lists are appended to and
// fields are overwritten only where a key (or its default) applies. Raises EFscException with
// "String INI informada não é válida." or "Arquivo: <name> não encontrado.", and
// platform::EConvertError for a date, or a whole-number key that must be one, that cannot be read;
// what was read before a failure stays in the tree.
void LerNFeIni(TNFe &nfe, const QString &AIniString, const TConfigNFeIni &config = {});

// The INI text of the tree, every line ending with CR LF. The tree must carry a valid access key in
// infNFe.ID (its XML generated); otherwise raises EFscNFeException with "NFe" or "NFCe" (the configured
// model) + " Inconsistente para gerar INI. Chave Inválida.". Line breaks inside text values are
// written as the escapes \x0D and \x0A, which the reader turns back into them.
QString GerarNFeIni(const TNFe &nfe, const TConfigNFeIni &config = {});

} // namespace tavil::fiscal
