#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The small rules every import of a document into the open sale shares. No widgets.
namespace tavil::pos {

// A setting as the imports compare it: trimmed and upper-cased.
QString ParametroImportacao(platform::db::Connection &conexao, const char *nome);

// An instalment of an imported document: the document number zero-filled to 7 digits, a hyphen and the
// instalment's order from 01 ("0000123-01").
QString NumeroParcelaDocumento(int numeroDocumento, int parcela);

// The sale's additional information with a document's observation: the observation alone when the
// information is empty, else appended after "; ". A blank observation changes nothing.
QString AnexaObservacao(const QString &infCpl, const QString &observacao);

// COD_BARRA of an imported item: the product's bar code, or its id when it has none, zero-padded on the
// left and cut to its last 14 characters.
QString CodigoBarraImportado(const QString &codBarra, int idIdentificador);

// What a document's price-table notice names (`palavra` "DAV" or "DAV-OS"): the document itself when it
// has its own table; without one, "Itens do <palavra>" when lines carried a table; neither: empty (no
// notice, the sale's table untouched). The price-table frame words the notice.
QString DocumentoAvisoTabelaPreco(int tabelaDocumento, bool linhasComTabela, const QString &palavra);

// Whether the sale takes the seller of the imported document.
enum class DecisaoVendedor {
    Mantem,   // the same seller: nothing happens
    Pergunta, // ask (PerguntaVendedorImportacao); Yes takes the document's seller
    Assume    // the document's seller, without a question
};

struct TEstadoVendedorImportacao
{
    int vendedorVenda = 0;
    bool bloquearAlteracao = false;  // NFCE_BLOQUEAR_ALTER_IMPORTACAO "S"
    bool temDocumentoImportado = false; // the sale holds an imported order or service order already
    bool importando = false;          // an import is under way in this sale
    bool manterVendedor = false;      // NFCE_VENDEDOR_ORIGEM_IMPORTA "S"
};

DecisaoVendedor DecideVendedorImportacao(int vendedorDocumento, const TEstadoVendedorImportacao &estado);

// The question naming the sale's seller (the logged-in user's at the opening) and the document's.
QString PerguntaVendedorImportacao(int idVendedorVenda, const QString &nomeVendedorVenda, int idVendedorDocumento,
                                   const QString &nomeVendedorDocumento);

// The emitter is an optical store (TB_EMITENTE.ID_RAMO 26): the chooser shows the prescriptions.
bool EmitenteRamoOtica(platform::db::Connection &conexao);

} // namespace tavil::pos
