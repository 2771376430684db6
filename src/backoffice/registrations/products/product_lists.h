#pragma once

#include <optional>

#include <QString>

#include "backoffice/registrations/products/product_checks.h"

namespace tavil::platform::db {
class Connection;
}

// The product form's modes (serial, grid, plain), its grid items, batches and serials, edited in the record
// without widgets. A refused action answers its message and the control (or grid column) to focus and
// changes nothing; questions go through TInteracaoProduto.
namespace tavil::backoffice {

// What the mode radio group shows after a choice.
struct TModoProduto
{
    QChar gradeSerie;
    bool abaSeriais = false, abaGrade = false, abaLotes = false;
    bool quantidadeEditavel = true;
};

// The choice of "Serial" ('S'), "Grade" ('G') or "Nenhum" ('N'). Switching to serial is refused (back to
// "Nenhum") for an identifier with document movements; with stock above 0 the user is asked to zero it.
// `temMovimentos` answers for an identifier (ProdutoTemMovimentos on the main connection by default).
TModoProduto AlteraGradeSerie(TCadastroProduto &cadastro, QChar escolha, TInteracaoProduto &interacao,
                              bool (*temMovimentos)(int) = nullptr);

// "Incluir" of the grid tab: a copy of the current item (or a first one) with no bar code, reference,
// quantity, levels or identifier; the new row becomes current. Only for a grid product.
bool IncluiItemGrade(TCadastroProduto &cadastro);
// "Confirma": a grid item needs a colour or a size; grid items never control batches or locations.
std::optional<FalhaProduto> ConfirmaItemGrade(TCadastroProduto &cadastro);
// Removes the current grid item after "Confirma a exclusão?": an item added on the form leaves at once, a
// stored one is marked removed, one with movements is refused; with multi-company sharing only
// inactivation is allowed.
std::optional<FalhaProduto> ExcluiItemGrade(TCadastroProduto &cadastro, TInteracaoProduto &interacao,
                                            bool compartilhamento, bool (*temMovimentos)(int) = nullptr);

// Checks a batch before it is posted: `indice` is the batch's position in the item's list, `numAnterior` the
// number it had when its edit began (empty for a new batch). Refusals name the grid column to focus.
std::optional<FalhaProduto> ValidaLote(const TItemProduto &item, int indice, const QString &numAnterior);
// "Incluir" (`indice` -1) or "Alterar" of a batch: checked by ValidaLote against the others; a new one is
// added "I" with a provisional id, a changed stored one becomes "U". A refusal changes nothing (a blank number
// is refused without a message).
std::optional<FalhaProduto> GravaLoteNaLista(TItemProduto &item, int indice, TLoteProduto lote);
// Removes a batch after the question: refused when a sale or a purchase used it.
std::optional<FalhaProduto> ExcluiLote(platform::db::Connection &conexao, TItemProduto &item, int indice,
                                       TInteracaoProduto &interacao);

// A serial can be edited or removed on the form while it is active and no purchase brought it.
bool SerialEditavel(const TSerialProduto &serial);
// "Incluir" of a serial: a blank number adds nothing; otherwise an active serial "I" is added and the
// quantity goes up by one. `permitido` false (an active fiscal printer and a product with movements or not
// registered today) refuses with the message that sends the user to the purchase invoice.
std::optional<FalhaProduto> IncluiSerial(TItemProduto &item, const QString &numero, bool permitido = true);
// "Alterar": the number of an editable serial (SerialEditavel); a blank number changes nothing.
std::optional<FalhaProduto> AlteraSerial(TItemProduto &item, int indice, const QString &numero);
// Removes a serial after the question: a sold one is refused; the quantity drops by one while above 0.
std::optional<FalhaProduto> ExcluiSerial(TItemProduto &item, int indice, TInteracaoProduto &interacao);

// "Pesquisar nº lote:": the row of the first batch listed whose number equals the text, case ignored; -1 for
// none (the form tells "O lote "<texto>" não foi encontrado.").
int BuscaLote(const QStringList &numeros, const QString &texto);
QString MensagemLoteNaoEncontrado(const QString &texto);

// "Pesquisar serial:" over the serials as listed (`atual` the current row, -1 for none); the row that becomes
// current, -1 when none does (the search edit keeps the focus). "Campo inteiro" (`campoInteiro`): the first
// number equal to the text, case counting, else "Serial não encontrado.". Otherwise a part of the number, case
// ignored, each search finding the next: the first search keeps a current serial that already contains it
// (`emConsulta` remembers that a search is under way); reaching the end asks "Não encontrado. Procurar a
// partir do início?" and Yes searches again from the first row, that row included.
int ProcuraSerial(const QStringList &numeros, int atual, const QString &texto, bool campoInteiro, bool &emConsulta,
                  TInteracaoProduto &interacao);

// The write-off mode of a batch switch combo ("Manual" stores "M", any other choice "A") and its position in
// the combo ("Automática" 0, "Manual" 1).
QString ModoBaixaLote(const QString &escolha);
int IndiceModoBaixaLote(const QString &modo);

} // namespace tavil::backoffice
