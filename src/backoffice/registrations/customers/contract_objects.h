#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// Objects under contract without widgets: the objects (TB_OS_OBJETO) with their types, their links to
// customers (TB_OS_OBJETO_CONTRATO, read through V_OS_OBJETO_CONTRATO) with six identifiers and a contract
// period, the typed pickers' searches (every typed value bound), the save checks and writers (one
// transaction each), the customer's list with its default filter, and the guard of links that a service
// order (V_OS) uses.
namespace tavil::backoffice {

// The settings the service-order program writes: the six identifiers' captions (empty: hidden) and the
// objects' plural and singular names.
struct TParametrosObjetos
{
    std::array<QString, 6> identificadores;
    QString plural;
    QString singular;
};
TParametrosObjetos LeParametrosObjetos(platform::db::Connection &conexao);

struct TItemPesquisa
{
    int id = 0;
    QString nome;
    QString documento; // the customer's CPF_CNPJ
};

// The type picker: empty text all; 1 to 3 characters with a digit the key; else the description's start.
std::vector<TItemPesquisa> PesquisaTiposObjeto(platform::db::Connection &conexao, const QString &texto);
// The object picker (active objects): empty all; 1 to 3 characters with a digit the key; else the start.
std::vector<TItemPesquisa> PesquisaObjetos(platform::db::Connection &conexao, const QString &texto);
// Search modes of the customer picker: 0 whole field, 1 begins with, 2 contains.
std::vector<TItemPesquisa> PesquisaClientesObjeto(platform::db::Connection &conexao, const QString &texto,
                                                  int modo);
// The customer picker's mode: the employee's row for the module, else the parameter TIPO_PESQUISA.
int ModoPesquisaClientes(platform::db::Connection &conexao, int idFuncionario, int modulo);
// Whether the typed text takes the first row (its name, its key as text, or for customers the text laid
// out as its document).
bool TextoEscolheLinha(const QString &texto, const TItemPesquisa &linha, bool cliente);

struct TObjeto
{
    int idObjeto = 0; // 0: a new object
    QString descricao;
    int idTipo = 0; // 0: none
    QString status = QStringLiteral("A");
};
std::optional<TObjeto> CarregaObjeto(platform::db::Connection &conexao, int idObjeto);
QString DescricaoTipoObjeto(platform::db::Connection &conexao, int idTipo);
// Whether any customer link uses the object (its description is then fixed).
bool ObjetoTemVinculo(platform::db::Connection &conexao, int idObjeto);
// Inserts (key from GEN_TB_OS_OBJETO_ID) or updates in one transaction; answers the key, throws on failure.
int GravaObjeto(platform::db::Connection &conexao, const TObjeto &objeto);

struct TObjetoContrato
{
    int idObjetoContrato = 0; // 0: a new link
    int idObjeto = 0;
    int idCliente = 0;
    std::array<QString, 6> ident;
    QDate dtInicio, dtFim;
    bool emContrato = false;
    QString status = QStringLiteral("A");
    QString descricao; // the object's
    QString nome;      // the customer's
};
std::optional<TObjetoContrato> CarregaObjetoContrato(platform::db::Connection &conexao, int idObjetoContrato);

struct TFalhaObjeto
{
    QString mensagem;
    QString controle;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};
// The checks of the link's "OK": customer, object (the text must be the chosen object's description),
// and with "Objeto em Contrato" both dates with the end after the start.
TFalhaObjeto ValidaObjetoContrato(const TObjetoContrato &vinculo, const QString &textoCliente,
                                  const QString &textoObjeto);
// Inserts with key 0 (the database gives it) or updates by key, in one transaction; answers the key.
int GravaObjetoContrato(platform::db::Connection &conexao, const TObjetoContrato &vinculo);

// The customer's active links.
std::vector<TObjetoContrato> ListaObjetosCliente(platform::db::Connection &conexao, int idCliente);
// The frame's filter: without "vencidos" only links without dates or ending today or later; a search text
// keeps the descriptions that contain it (any letter case).
std::vector<TObjetoContrato> FiltraObjetosCliente(const std::vector<TObjetoContrato> &lista,
                                                  bool exibeVencidos, const QString &pesquisa,
                                                  const QDate &hoje);
// Whether a service order uses the link.
bool ObjetoContratoUsadoEmOS(platform::db::Connection &conexao, int idObjetoContrato);
void InativaObjetoContrato(platform::db::Connection &conexao, int idObjetoContrato);
void ExcluiObjetoContrato(platform::db::Connection &conexao, int idObjetoContrato);

} // namespace tavil::backoffice
