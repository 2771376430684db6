#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_model.h"

#include "backoffice/registrations/tax/estados.h"
#include "backoffice/registrations/tax/tabelas_fiscais.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLayout;
class QLineEdit;
class QPushButton;
namespace tavil::platform::dataset {
class DataSource;
class Provider;
} // namespace tavil::platform::dataset
namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db
namespace tavil::platform::ui {
class DBGrid;
}
class QTableWidget;
class QWidget;

// Widget helpers of the tax windows.
namespace tavil::backoffice {

// A one-row grid with a column per state (titled by the state).
QTableWidget *GradeEstados(QWidget *parent, const QString &nome);
// The keys of a one-row grid: Ctrl+Delete, Down arrow and Insert are ignored (the row can be neither
// deleted nor followed by another); Enter moves to the next column and from the last back to the first.
void TeclasGradeUmaLinha(QTableWidget *grade);
// Delete on a choice list clears the choice (its empty item, or none).
void DeleteLimpaEscolha(QComboBox *lista);
void EscreveGradeEstados(QTableWidget *grade, const QHash<QString, ValorOpcional> &valores);
void EscreveGradeEstados(QTableWidget *grade, const QHash<QString, QString> &textos);
QHash<QString, ValorOpcional> LeGradeValores(QTableWidget *grade);
QHash<QString, QString> LeGradeTextos(QTableWidget *grade);

// A decimal as shown (",0.00" or with `decimais`), empty for none; and read back (none when blank).
QString TextoValor(const ValorOpcional &valor, int decimais = 2);
ValorOpcional LeTextoValor(const QString &texto);

// Fills a combo with "code - description" items of a query whose first two columns are the code and its
// description (an empty first item for "none"); the code is the item's data.
void CarregaCombo(QComboBox *combo, TTabelaFiscal tabela, bool itemVazio = true);
// Selects the item whose code is `codigo` (the empty item when none).
void SelecionaCodigo(QComboBox *combo, const QString &codigo);
QString CodigoSelecionado(const QComboBox *combo);

// The main connection.
platform::db::Connection &ConexaoTributos();

// Controls with their names (objectName) and captions, added to a layout.
QComboBox *NovoCombo(QWidget *pai, QFormLayout *form, const char *nome, const char *rotulo);
QLineEdit *NovoEdit(QWidget *pai, QFormLayout *form, const char *nome, const char *rotulo, int tamanho = 0);
QCheckBox *NovaCaixa(QWidget *pai, QLayout *layout, const char *nome, const char *rotulo);
QPushButton *NovoBotao(QWidget *pai, QBoxLayout *layout, const char *nome, const char *texto);
// "S" when ticked, else "N".
QString MarcaSN(const QCheckBox *caixa);
// Grid columns: field and title, all of one width.
QVector<platform::dataset::GridColumn>
ColunasGrade(std::initializer_list<std::pair<const char *, const char *>> lista, int largura = 80);

// A list of a window: a dataset read by a query on the main connection, its data source and a read-only grid.
class ListaDados
{
public:
    ListaDados(QWidget *pai, const QString &nomeGrade);
    ~ListaDados();
    ListaDados(const ListaDados &) = delete;
    ListaDados &operator=(const ListaDados &) = delete;

    // Reads the rows of `sql`, its parameters bound by `vincula`.
    void abre(const QString &sql, const std::function<void(platform::db::Query &)> &vincula = {});
    platform::db::Query &query() const;
    // Display format of decimal fields (",0.00").
    void formata(const QStringList &campos, const QString &mascara);

    platform::dataset::ClientDataSet dados;
    platform::dataset::DataSource *fonte;
    platform::ui::DBGrid *grade;

private:
    std::unique_ptr<platform::dataset::Provider> m_provedor;
};

} // namespace tavil::backoffice
