#include "backoffice/registrations/tax/ui/tax_widgets.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/core/format.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/dataset/provider.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::backoffice {

platform::db::Connection &ConexaoTributos()
{
    return *shared::ConexaoPrincipal;
}

QComboBox *NovoCombo(QWidget *pai, QFormLayout *form, const char *nome, const char *rotulo)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    form->addRow(QString::fromUtf8(rotulo), c);
    return c;
}

QLineEdit *NovoEdit(QWidget *pai, QFormLayout *form, const char *nome, const char *rotulo, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho)
        e->setMaxLength(tamanho);
    form->addRow(QString::fromUtf8(rotulo), e);
    return e;
}

QCheckBox *NovaCaixa(QWidget *pai, QLayout *layout, const char *nome, const char *rotulo)
{
    auto *c = new QCheckBox(QString::fromUtf8(rotulo), pai);
    c->setObjectName(QString::fromLatin1(nome));
    layout->addWidget(c);
    return c;
}

QPushButton *NovoBotao(QWidget *pai, QBoxLayout *layout, const char *nome, const char *texto)
{
    auto *b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QString::fromLatin1(nome));
    layout->addWidget(b);
    return b;
}

QString MarcaSN(const QCheckBox *caixa)
{
    return caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

QVector<platform::dataset::GridColumn>
ColunasGrade(std::initializer_list<std::pair<const char *, const char *>> lista, int largura)
{
    QVector<platform::dataset::GridColumn> colunas;
    for (const auto &[campo, titulo] : lista) {
        platform::dataset::GridColumn c;
        c.fieldName = QString::fromLatin1(campo);
        c.title = QString::fromUtf8(titulo);
        c.width = largura;
        colunas << c;
    }
    return colunas;
}

QTableWidget *GradeEstados(QWidget *parent, const QString &nome)
{
    auto *grade = new QTableWidget(1, EstadosBrasileiros().size(), parent);
    grade->setObjectName(nome);
    grade->setHorizontalHeaderLabels(EstadosBrasileiros());
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setDefaultSectionSize(52);
    grade->setFixedHeight(58);
    TeclasGradeUmaLinha(grade);
    return grade;
}

namespace {

class FiltroGradeUmaLinha : public QObject
{
public:
    explicit FiltroGradeUmaLinha(QTableWidget *grade) : QObject(grade), m_grade(grade) {}

    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_Insert ||
            (tecla->key() == Qt::Key_Delete && tecla->modifiers().testFlag(Qt::ControlModifier)))
            return true;
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            const int proxima = (m_grade->currentColumn() + 1) % m_grade->columnCount();
            m_grade->setCurrentCell(0, proxima);
            return true;
        }
        return false;
    }

private:
    QTableWidget *m_grade;
};

class FiltroDeleteLimpa : public QObject
{
public:
    explicit FiltroDeleteLimpa(QComboBox *lista) : QObject(lista), m_lista(lista) {}

    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(evento)->key() != Qt::Key_Delete)
            return false;
        if (auto *lookup = qobject_cast<platform::ui::DBLookupComboBox *>(m_lista)) {
            lookup->setKeyValue(QVariant());
            return true;
        }
        const bool vazio = m_lista->count() > 0 && m_lista->itemText(0).isEmpty();
        m_lista->setCurrentIndex(vazio ? 0 : -1);
        return true;
    }

private:
    QComboBox *m_lista;
};

} // namespace

void TeclasGradeUmaLinha(QTableWidget *grade)
{
    grade->installEventFilter(new FiltroGradeUmaLinha(grade));
}

void DeleteLimpaEscolha(QComboBox *lista)
{
    lista->installEventFilter(new FiltroDeleteLimpa(lista));
}

static void Escreve(QTableWidget *grade, int coluna, const QString &texto)
{
    auto *item = grade->item(0, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        grade->setItem(0, coluna, item);
    }
    item->setText(texto);
}

void EscreveGradeEstados(QTableWidget *grade, const QHash<QString, ValorOpcional> &valores)
{
    for (int i = 0; i < EstadosBrasileiros().size(); ++i)
        Escreve(grade, i, TextoValor(valores.value(EstadosBrasileiros().at(i))));
}

void EscreveGradeEstados(QTableWidget *grade, const QHash<QString, QString> &textos)
{
    for (int i = 0; i < EstadosBrasileiros().size(); ++i)
        Escreve(grade, i, textos.value(EstadosBrasileiros().at(i)));
}

QHash<QString, ValorOpcional> LeGradeValores(QTableWidget *grade)
{
    QHash<QString, ValorOpcional> valores;
    for (int i = 0; i < EstadosBrasileiros().size(); ++i) {
        const auto *item = grade->item(0, i);
        valores.insert(EstadosBrasileiros().at(i), LeTextoValor(item ? item->text() : QString()));
    }
    return valores;
}

QHash<QString, QString> LeGradeTextos(QTableWidget *grade)
{
    QHash<QString, QString> textos;
    for (int i = 0; i < EstadosBrasileiros().size(); ++i) {
        const auto *item = grade->item(0, i);
        textos.insert(EstadosBrasileiros().at(i), item ? item->text().trimmed() : QString());
    }
    return textos;
}

QString TextoValor(const ValorOpcional &valor, int decimais)
{
    if (!valor)
        return QString();
    return platform::FormatFloat(QStringLiteral(",0.") + QString(decimais, u'0'), *valor);
}

ValorOpcional LeTextoValor(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    platform::Currency valor;
    if (!platform::Currency::tryParse(t, &valor))
        throw platform::EConvertError(QStringLiteral("Valor inválido."));
    return valor;
}

void CarregaCombo(QComboBox *combo, TTabelaFiscal tabela, bool itemVazio)
{
    combo->clear();
    if (itemVazio)
        combo->addItem(QString(), QString());
    for (const TCodigoDescricao &linha : TTabelasFiscais(*shared::ConexaoPrincipal).Lista(tabela))
        combo->addItem(linha.codigo + QStringLiteral(" - ") + linha.descricao, linha.codigo);
}

void SelecionaCodigo(QComboBox *combo, const QString &codigo)
{
    const int i = combo->findData(codigo);
    combo->setCurrentIndex(i >= 0 ? i
                                  : (combo->count() > 0 && combo->itemData(0).toString().isEmpty() ? 0 : -1));
}

QString CodigoSelecionado(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

ListaDados::ListaDados(QWidget *pai, const QString &nomeGrade)
    : fonte(new platform::dataset::DataSource(pai)), grade(new platform::ui::DBGrid(pai)),
      m_provedor(std::make_unique<platform::dataset::Provider>(*shared::ConexaoPrincipal))
{
    grade->setObjectName(nomeGrade);
    dados.setProvider(m_provedor.get());
    fonte->setDataSet(&dados);
    grade->setDataSource(fonte);
}

ListaDados::~ListaDados()
{
    fonte->setDataSet(nullptr);
}

void ListaDados::abre(const QString &sql, const std::function<void(platform::db::Query &)> &vincula)
{
    dados.close();
    m_provedor->query().setSql(sql);
    if (vincula)
        vincula(m_provedor->query());
    dados.open();
}

platform::db::Query &ListaDados::query() const
{
    return m_provedor->query();
}

void ListaDados::formata(const QStringList &campos, const QString &mascara)
{
    for (const auto &c : campos)
        if (auto *f = dados.findField(c))
            f->setDisplayFormat(mascara);
}

} // namespace tavil::backoffice
