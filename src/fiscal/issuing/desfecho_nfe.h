#pragma once

#include <functional>

#include <QString>

#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// What the NF-e routines do with the authority's answer besides storing it: the support addresses of
// their guidance, the information window, the database cancellation of the invoice an NF-e stands for,
// the stock movement of its items and the copy to the document archive.
namespace tavil::fiscal {

// The maker's support article `numero` (setting [SUPORTE_NFE] SITE_SUPORTE, else the maker's site, then
// "/artigos/" and the number).
QString EnderecoArtigoSuporte(int numero);
// The national portal's service-availability page (setting [SUPORTE_NFE] DISPONIBILIDADE_SEFAZ).
QString EnderecoDisponibilidadeSefaz();

// The information window with a technical text below (the user interface installs its window here;
// without one the message alone is shown).
using TJanelaInformacoes = std::function<void(const QString &texto, const QString &textoTecnico)>;
void DefineJanelaInformacoes(TJanelaInformacoes janela);
void MostraJanelaInformacoes(const QString &texto, const QString &textoTecnico);

// A text typed by the user (title, prompt); false when cancelled. The user interface installs its prompt
// here; without one the question counts as cancelled.
using TPerguntaTextoNFe = std::function<bool(QString &valor, const QString &titulo, const QString &pergunta)>;
void DefinePerguntaTextoNFe(TPerguntaTextoNFe pergunta);
bool PerguntaTextoNFe(QString &valor, const QString &titulo, const QString &pergunta);

// A Yes/No question with the caption; on Yes the address is opened in the browser.
void PerguntaAbreArtigo(const QString &texto, const QString &titulo, const QString &endereco);

// Whether a support portal is configured ([SUPORTE_NFE] SITE_SUPORTE or the maker's site).
bool PortalSuporteConfigurado();

// The guidance `texto` with the support article `artigo`: with a support portal configured, "Acesse o
// endereço <article> e siga os procedimentos." and the question "Acessar artigo?" (Yes opens it); without
// one, `semPortal` (what to do, with no address) in an information message that offers no link.
void OrientaComArtigo(const QString &texto, int artigo, const QString &semPortal);

// What a user installs when the authority's secure channel cannot be verified (the certificate chain).
QString OrientacaoCadeiaCertificados();

// The guidance of an error `erro` of the authority's secure channel (the state's or the certificate
// issuer's chain is missing): with a support portal, the question that opens its article 175; without one,
// what to install, in an information message.
void OrientaCanalSeguroNFe(const QString &erro);

// The purchase invoice (TB_NFCOMPRA) an entry NF-e stands for: same number, model and series and, when the
// NF-e's customer has a CPF (with digits) or else a CNPJ, a supplier with that CNPJ as stored. 0: none.
int LocalizaCompraDaNFe(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                        const QString &numero, const QString &modelo, const QString &serie, int idCliente);

// The document row an NF-e routine works on: of V_NFCE for the NFC-e model, of V_NFE otherwise.
struct TDocumentoNFe
{
    int id = 0;
    bool venda = true;
    QString chave;
    QString status;
    QString protocolo;
    QString recibo;
    QString numero;
    QString serie;
    QString modelo;
    int idCliente = 0;
    int idRegistro = 0;
    bool existe = false;
};
TDocumentoNFe LeDocumentoNFe(platform::db::Connection &conexao, platform::db::Transaction &transacao, int id,
                             TfscModeloDF modelo = TfscModeloDF::moNFe);

// Cancels the invoice of the NF-e in the database (a sale, or the purchase found as above; nothing when
// none). Runs in its own transaction: the caller has committed its own work first.
void CancelaDocumentoDaNFe(platform::db::Connection &conexao, const TDocumentoNFe &doc);

// Posts (`autorizacao`) or takes back (a cancellation, each item's own write-off kind passed on) the stock
// of the NF-e's items in the caller's transaction: out of stock for a sale, into it for a purchase entry.
// With `reportaFalhas` a failed stock write raises a DbError (see shared::MovimentaEstoqueNFVenda). The
// authority has accepted what is posted: the stock moves whatever the negative-stock setting, so every item
// marked as written off was (a stock left below zero is what the shelves hold after two stations sold the
// last units). The lines a sale brought from fiscal coupons (shared::LinhasDeCupomNFVenda) move nothing.
void MovimentaEstoqueNFe(const TDocumentoNFe &doc, bool autorizacao, platform::db::Transaction &transacao,
                         bool reportaFalhas = false);

// The fiscal registers of a document: `autorizacao` enters a sale and its keys (RegistraNFVendaPAF,
// AtualizaChavesNFVendaPAF), or the purchase `idCompra` of an entry NF-e (RegistraNFCompraPAF) with its
// NF-e key; otherwise a sale's keys are refreshed, or a purchase's NF-e key is stored. Runs after the
// authority's answer was committed: a failure goes to the error report.
void AtualizaRegistrosNFe(platform::db::Connection &conexao, const TDocumentoNFe &doc, bool autorizacao,
                          int idCompra = 0);

// Starts the copy of an XML to the document archive (model "55" unless another is given, today as the
// support date). Given the caller's own connection, the archive's terms and the kind's switch are read on
// it first: where the copy would not be sent, no thread is started and no connection attached.
void EnviaXmlArquivo(const QString &xml, const QString &chave, int id, bool producao,
                     const QString &modelo = QStringLiteral("55"),
                     platform::db::Connection *conexao = nullptr);
// The copies still running (each on its own thread and connection).
int EnviosXmlEmAndamento();

} // namespace tavil::fiscal
