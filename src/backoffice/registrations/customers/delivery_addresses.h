#pragma once

#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// A customer's delivery addresses (TB_CLI_END_CMPL rows of type 2) and the choice of one of them, without
// widgets: the picker window shows the rows and moves the current one.
namespace tavil::backoffice {

struct TEnderecoEntrega
{
    int Id_Cli_End_Cmpl = 0;
    QString Logradouro;
    QString Numero;
    QString Bairro;
    QString Complemento;
    QString CEP;
    QString Cidade;
    int ID_Cidade = 0;
    QString UF;
    QString IndIeDest; // the recipient's ICMS-taxpayer indicator ("1" a taxpayer)

    bool operator==(const TEnderecoEntrega &) const = default;
};

// The customer's delivery addresses in the database's order (a municipality missing from TB_CIDADE_SIS
// leaves Cidade and UF empty).
std::vector<TEnderecoEntrega> EnderecosEntregaCliente(platform::db::Connection &conexao, int idCliente);

// The picker's state: after construction the modal result is already OK with one address (chosen without
// a window), Cancel with none ("Não há endereço de entrega para este cliente." unless silent), and 0 with
// several (the window is shown and the user moves `atual`).
class TSelecaoEnderecoEntrega
{
public:
    static constexpr int mrNenhum = 0;
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    TSelecaoEnderecoEntrega(platform::db::Connection &conexao, bool silencioso, int idCliente);

    const std::vector<TEnderecoEntrega> &enderecos() const { return m_enderecos; }
    int modalResult() const { return m_modalResult; }
    void setModalResult(int resultado) { m_modalResult = resultado; }
    int atual() const { return m_atual; }
    void setAtual(int indice);

    // ID_CLI_END_CMPL of the current row; 0 without one.
    int Id_Endereco() const;
    // The current row (empty without one).
    TEnderecoEntrega EnderecoEntrega() const;

private:
    std::vector<TEnderecoEntrega> m_enderecos;
    int m_modalResult = mrNenhum;
    int m_atual = -1;
};

} // namespace tavil::backoffice
