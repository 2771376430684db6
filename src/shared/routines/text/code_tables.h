#pragma once

#include <QString>

// Small enumerations stored as short codes and shown by name. Code to value compares without regard to
// case and gives the table's first value when nothing matches; value to code or caption gives an empty
// text for a value outside the table. Combo boxes list the captions in ordinal order, so an item index
// is the ordinal.
namespace tavil::shared {

// Contact made with a customer about a receivable: ordinals 0-7 (Telefone ... Nenhum).
int TextoParaTipoContato(const QString &codigo);
QString TipoContatoParaTexto(int tipo);
QString TipoContatoParaDescricao(int tipo);

// Reference unit of a product's contents: ordinals 0-6 (none, Grama ... Metro).
int TextoParaUnidadeReferencia(const QString &codigo);
QString UnidadeReferenciaParaTexto(int unidade);
QString UnidadeReferenciaParaDescricao(int unidade);

// System module that a message template belongs to; stored as its module number.
enum TModuloSistema : int { tmsContaReceber, tmsOSAgenda };
TModuloSistema TextoParaModuloSistema(const QString &codigo);
QString ModuloSistemaParaTexto(TModuloSistema modulo);
QString ModuloSistemaParaDescricao(TModuloSistema modulo);

// Whether a WhatsApp template is about one receivable or all open receivables of a customer.
enum TTipoMsgWhatsApp : int { tmwUmaConta, tmwVariasContas };
TTipoMsgWhatsApp TextoParaTipoMsgWhatsApp(const QString &codigo);
QString TipoMsgWhatsAppParaTexto(TTipoMsgWhatsApp tipo);

// The name of the authorising network of a card payment from the two-character network code of the TEF
// answer ("CARDSE" also names the digital wallets); compared exactly, empty for a code outside the table.
QString NomeRedeTEF(const QString &codigo);

} // namespace tavil::shared
