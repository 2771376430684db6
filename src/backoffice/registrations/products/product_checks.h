#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "backoffice/registrations/products/product_record.h"
#include "platform/core/message_hook.h"

namespace tavil::platform::db {
class Connection;
}

// The checks of the product save, in their order, without widgets. A check either refuses (a message, the
// page to bring forward and the control to focus), asks a question whose answer stops the save or lets it
// go on, or quietly corrects the record (a refused permission puts the loaded value back, a service code
// is padded, the grid rows are ordered by level). Nothing is written.
namespace tavil::backoffice {

// The pages of the product form a refusal brings forward.
enum class PaginaProduto { Nenhuma, Cadastro, TributosAdicionais, Grade, Locais };

// A refusal. An empty message is a stop after a question (or after a routine that showed its own message):
// nothing more is shown.
struct FalhaProduto
{
    QString mensagem;
    platform::MessageKind tipo = platform::MessageKind::Information;
    PaginaProduto pagina = PaginaProduto::Nenhuma;
    QString foco; // object name of the control to focus; empty for none

    bool operator==(const FalhaProduto &) const = default;
};

// How the checks talk to the user.
class TInteracaoProduto
{
public:
    virtual ~TInteracaoProduto() = default;
    // A Yes/No question (caption "Atenção" unless another is given): true for Yes.
    virtual bool pergunta(const QString &texto, const QString &titulo) = 0;
    // The supervisor's password (up to three tries; the logged-in user stays): true when accepted.
    virtual bool senhaSupervisor() = 0;
    // A notice that does not stop the save.
    virtual void informa(const QString &texto, platform::MessageKind tipo) = 0;
};

// One location of the current identifier as the locations tab holds it.
struct TLocalDoItem
{
    Currency qtdLocal;
    bool padrao = false;
};

struct TContextoChecagemProduto
{
    platform::db::Connection *conexao = nullptr; // null: ConexaoPrincipal
    TInteracaoProduto *interacao = nullptr;
    // The logged-in employee's flags in module 50 (stock) and 56 (costs), as PermissoesFuncionarioModulo
    // gives them.
    QString permissoesEstoque = QStringLiteral("11100000");
    QString permissoesCusto = QStringLiteral("11100000");
    int casasDecimaisPreco = 2;
    int casasDecimaisQtde = 4;
    bool simplesNacional = false;            // EMITENTE_CRT "1": the CSOSN is asked instead of the CST
    Currency conversorUnidade = Currency(1); // conversion factor of the chosen unit of measure
    bool escalaVisivel = true;               // the scale indicator is shown
    std::vector<TLocalDoItem> locais;        // locations of the current identifier
    // The check of a stored product's changed item type against the technical sheets that use it (given by
    // the restaurant tab): the refusal, or empty. Unset: not checked.
    std::function<QString(int idEstoque, int tipoCarregado, int tipoNovo)> confereTipoItem;
};

// Restricted rights, which ask for the supervisor's password: exactly "01000000" (any other value, a missing
// row included, does not ask).
bool AcessoRestrito(const QString &permissoes);

// A quantity or amount as the messages show it: no thousands separator, decimal comma, no trailing zeros.
QString TextoNumeroMensagem(Currency valor);

// Runs every check; nothing when the save may go on.
std::optional<FalhaProduto> ValidaCadastroProduto(TCadastroProduto &cadastro,
                                                  const TContextoChecagemProduto &contexto);

// The bar code of the current goods row when its edit is left: a number, a weighed-product code ("2" and
// seven characters: the unit becomes "KG" when `unidadeEditavel` and "KG" is registered, with a notice) or a
// valid GTIN (an invalid one is cleared, or moved to the reference when the user agrees and the reference is
// empty), not used by another goods identifier. The refusal keeps the focus on the bar code.
std::optional<FalhaProduto> ConfereCodigoBarras(TCadastroProduto &cadastro, bool unidadeEditavel,
                                                const TContextoChecagemProduto &contexto);

// The range check of a money or quantity field typed on the form: above 999.999.999,00 (and, with
// `exigePositivo`, a typed value of 0 or less) answers "Campo <nome> inválido."; the form clears the field.
// A typed bar code that is not a valid GTIN: refused when a reference is already typed (the caller clears
// it and tells MensagemGtinInvalido); otherwise the user is asked whether to move it to the reference
// (moved: `codigo` empty, `referencia` the code; not moved: kept as typed).
enum class DestinoGtin { Valido, Recusado, MovidoParaReferencia, Mantido };
QString MensagemGtinInvalido();
DestinoGtin ConfereGtin(QString &codigo, QString &referencia, TInteracaoProduto &interacao);

std::optional<QString> ValidaFaixaCampo(std::optional<Currency> valor, const QString &nome,
                                        bool exigePositivo = false);

// Leaving a quantity edit (the first tab's or the grid panel's): an empty text is 0; above 999.999.999, below
// -99.999.999 or not a number answers "Campo Quantidade inválido.".
struct QuantidadeDigitada
{
    Currency quantidade;
    std::optional<QString> erro;
};
QuantidadeDigitada ConfereQuantidadeDigitada(const QString &texto);

// The time range of every ticked weekday of the promotion: the first whose start is later than its end.
std::optional<FalhaProduto> ValidaHorariosPromocao(const TPromocaoProduto &promocao);

} // namespace tavil::backoffice
