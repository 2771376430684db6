#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The customer search of the NF-e list filter without widgets: the typed text chooses the condition (a
// code, a phone, a CPF, a CNPJ, or a name by the chosen mode); every value is a bound parameter and names
// are compared in upper case without accents (UNICODE_CI_AI).
namespace tavil::issuer {

enum class TModoBuscaCliente { CampoInteiro, ComecandoCom, Contendo };

// What the search chose for the text.
enum class TCriterioBuscaCliente { Nenhum, Codigo, Telefone, CNPJ, CPF, Nome };

struct TClienteBusca
{
    int idCliente = 0;
    QString nome;
    QString nomeFantasia;
    QString cpf;
    QString cnpj;
    QString foneComercial;
    QString foneFax;
    QString foneCelular;
    QString endereco;              // type, street, number (when given) and complement (END_LOGRAD)
    QString foneComercialCompleto; // area code and commercial phone (FONE_COMER_COMPLETO)
};

struct TResultadoBuscaCliente
{
    TCriterioBuscaCliente criterio = TCriterioBuscaCliente::Nenhum;
    QString textoEdit; // what the edit shows afterwards (the digits of a code search)
    QList<TClienteBusca> clientes;
    // True when the text is the first row's name, code, phones or formatted CPF/CNPJ and that row is the
    // only one found: the search is settled and the filter button takes the focus.
    bool unicoExato = false;
};

// True when the text holds a double or single quote (refused as typed: "Não é permitido digitar aspas").
bool TemAspas(const QString &texto);
inline constexpr const char *kMensagemAspas = "Não é permitido digitar aspas";

// The condition a text selects (see TResultadoBuscaCliente::criterio).
TCriterioBuscaCliente CriterioBuscaCliente(const QString &texto);

// Active customers (V_CLIENTES.STATUS 'A') matching the text, ordered by the searched column (NOME, or
// NOME_FANTA when `nomeFantasia`). An empty text searches nothing.
TResultadoBuscaCliente BuscaClientesFiltro(platform::db::Connection &conexao, const QString &texto,
                                           TModoBuscaCliente modo, bool nomeFantasia);

} // namespace tavil::issuer
