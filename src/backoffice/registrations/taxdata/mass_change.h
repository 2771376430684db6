#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The mass change of products' tax data without widgets: the working list of the browse window's products,
// one field (or a whole tax indicator) applied to the selected rows in memory, and the save that writes every
// changed column of every row in ONE transaction, with the integrity keys and the audit row in it.
namespace tavil::backoffice {

// A column of the working list: the table the save writes ('E' TB_ESTOQUE, 'P' TB_EST_PRODUTO, 0 shown
// only) and its kind ('T' text, 'I' integer, 'D' decimal).
struct TColunaMassa
{
    QString nome;
    char tabela = 0;
    char tipo = 'T';
};
// Every column, in the save's order for those written.
const std::vector<TColunaMassa> &ColunasAlteracaoEmMassa();

// One product of the list. Values are texts ("" = null; decimals in the plain form "12.5").
struct TLinhaMassa
{
    QMap<QString, QString> valores;
    QMap<QString, QString> originais;
    bool selecionada = true;
    int massUpdated = 0;

    QString valor(const QString &coluna) const { return valores.value(coluna); }
    bool servico() const { return valores.value(QStringLiteral("ID_TIPOITEM")) == QLatin1String("9"); }
};

// The kind of value control of a field.
enum class TControleMassa { Edicao, Lista, Consulta, Indicador };

struct TCampoMassa
{
    QString titulo; // as the field list shows it
    QString coluna;
    TControleMassa controle = TControleMassa::Edicao;
    QStringList entradas; // fixed list
    QStringList valores;  // the column value of each entry
    QString nota;
    bool apenasNumeros = false; // digits, comma and backspace only
};
// The fields offered for the products module (sorted by title); "Unidade de Medida" only without an
// active fiscal printer.
std::vector<TCampoMassa> CamposAlteracaoEmMassa(bool impressoraFiscalAtiva);
const TCampoMassa *CampoAlteracaoEmMassa(const QString &titulo);

// A row chosen in a look-up list: its key, its text and, for rates, BASE_ISS.
struct TEscolhaMassa
{
    QString chave;
    QString texto;
    platform::Currency baseIss;
};

class TAlteracaoEmMassa
{
public:
    explicit TAlteracaoEmMassa(platform::db::Connection &conexao);

    // Fills the list with the products of the identifiers (the browse window's list), every row selected.
    void Carrega(const QList<int> &identificadores);
    // The rows of a look-up field's list (key and shown text; rates with their BASE_ISS). For "SubGrupo"
    // the listed products' single group first: none or several are refused with their message (empty).
    std::vector<TEscolhaMassa> ListaConsulta(const QString &titulo);

    // Applies the field to the selected rows (the current row when none is selected). `texto` is the edit's
    // text or the chosen fixed entry; `escolha` the chosen look-up row (none: nothing chosen). False when a
    // check refused it (its message shown).
    bool Aplica(const QString &titulo, const QString &texto,
                const std::optional<TEscolhaMassa> &escolha = {});
    // Copies the set properties of the indicator to the selected rows, after the user's confirmation.
    bool AplicaIndicadorTributacao(int idTributacao);
    // Checks every changed row and writes all changes in one transaction; true when saved.
    bool Gravar(qint16 idFuncionario, const QString &build);

    std::vector<TLinhaMassa> linhas;
    int atual = 0;
    bool FVerificaCENQ = false;
    QString statusLinha;
    // The control to focus after Aplica refused: the value edit (emptied first for an out-of-range
    // quantity) or the look-up.
    enum class Foco { Nenhum, Conteudo, LimpaConteudo, Consulta };
    Foco focoRecusa = Foco::Nenhum;
    QString sGrupo;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
