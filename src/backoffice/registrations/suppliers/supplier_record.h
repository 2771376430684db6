#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "backoffice/registrations/customers/customer_record.h"
#include "platform/core/currency.h"
#include "shared/routines/registrations/further_address.h"

namespace tavil::platform::db {
class Connection;
}

// A supplier as the supplier form edits it, without widgets: the columns of TB_FORNECEDOR and of its
// additional row by name, the state shown, the billing buffer, every further address (the form's
// in-memory table, both types), the carrier's vehicles and the product codes of the parametrisation grid.
// Loading and the defaults of a new supplier live here; the checks and the save beside it.
namespace tavil::backoffice {

// Lines of business with screens of their own.
inline constexpr int kRamoTransportadora = 34;
inline constexpr int kPaisBrasil = 1058;

// What happened to an in-memory row since it was loaded: "X" untouched, "I" new, "U" changed, "D" deleted.
enum class EstadoLinhaFornecedor { Inalterada, Inserida, Alterada, Excluida };
QString StatusGravacao(EstadoLinhaFornecedor estado);

// A further address (TB_FOR_END_CMPL): type 1 billing (one at most), 2 delivery.
using TEnderecoFornecedor = shared::TEnderecoComplementar;

// A vehicle of a carrier (TB_VEICULO_CLIENTE_FORNECEDOR).
struct TVeiculoFornecedor
{
    int id = 0; // 0 for a new row: the database gives the key
    QString placa;
    QString uf;
    QString antt;
    QString identificacao;
    EstadoLinhaFornecedor estado = EstadoLinhaFornecedor::Inserida;
};

// A row of the parametrisation grid: the supplier's code of a product and its tax defaults.
struct TCodigoFornecedor
{
    int idEstFornec = 0;
    int idIdentificador = 0;
    QString codigo;          // COD_NO_FORNECEDOR as shown (the grid may change it)
    QString codigoCarregado; // as loaded
    QString descricao;       // DESCESTOQUE
    QVariantMap tributos;    // UNI_MEDIDA, CST, CSOSN, COFINS, CST_COFINS, PIS, CST_PIS, ALIQ_ICMS, MVA,
                             // CFOP, IPI, CST_IPI (rates as double)
    bool marcado = false;    // marked for the mass change
};

struct TCadastroFornecedor
{
    // The supplier opened (the form's Tag): 0 for a new one.
    int id = 0;
    // Columns of TB_FORNECEDOR by name: texts as QString, dates as QDate, keys as integers, LIMITE as
    // Currency plain text; a missing value is null. `carregados` keeps them as loaded.
    QVariantMap campos;
    QVariantMap carregados;
    // TB_FOR_ADICIONAL: ADICIONAL1, ADICIONAL2, ID_ESTRANG.
    QVariantMap adicional;
    QString uf; // the state shown ("EX" abroad); not stored, derived from the municipality

    TEnderecoFornecedor cobranca{0, 1};         // the billing buffer; an empty CEP is no billing address
    std::vector<TEnderecoFornecedor> enderecos; // every stored further address, both types, as edited
    std::vector<TVeiculoFornecedor> veiculos;
    std::vector<TCodigoFornecedor> codigos;
    bool codigosAbertos = false; // the parametrisation grid was loaded (existing supplier)

    QVariant valor(const QString &coluna) const { return campos.value(coluna); }
    QString texto(const QString &coluna) const;
    int inteiro(const QString &coluna) const; // 0 when null
    QDate data(const QString &coluna) const;  // invalid when null
    std::optional<platform::Currency> moeda(const QString &coluna) const;
    void define(const QString &coluna, const QVariant &valor) { campos.insert(coluna, valor); }
    void defineMoeda(const QString &coluna, std::optional<platform::Currency> valor);
    bool novo() const { return id == 0; }
    // The delivery addresses (type 2) of the in-memory table, in order.
    std::vector<TEnderecoFornecedor> entregas() const;
};

// The columns of TB_FORNECEDOR the form reads and writes, in the order of the save's statements.
const QStringList &ColunasFornecedor();

// A new supplier: Brazil, active, the line of business preset by the caller (0: none), registered by the
// running company (CNPJ of V_EMITENTE).
TCadastroFornecedor NovoFornecedor(platform::db::Connection &conexao, int idRamo = 0);

// The supplier with its additional row, further addresses, billing buffer, vehicles and active product
// codes; nothing when there is no supplier with that key. Database errors rise.
std::optional<TCadastroFornecedor> CarregaFornecedor(platform::db::Connection &conexao, int idFornecedor);

// The product codes of the supplier (STATUS "A"), ordered by the product description.
std::vector<TCodigoFornecedor> CarregaCodigosFornecedor(platform::db::Connection &conexao, int idFornecedor);

} // namespace tavil::backoffice
