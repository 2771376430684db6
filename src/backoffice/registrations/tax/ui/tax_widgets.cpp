#include "backoffice/registrations/tax/ui/tax_widgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::backoffice {

QTableWidget *GradeEstados(QWidget *parent, const QString &nome)
{
    auto *grade = new QTableWidget(1, EstadosBrasileiros().size(), parent);
    grade->setObjectName(nome);
    grade->setHorizontalHeaderLabels(EstadosBrasileiros());
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setDefaultSectionSize(52);
    grade->setFixedHeight(58);
    return grade;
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

void CarregaCombo(QComboBox *combo, const QString &sql, bool itemVazio)
{
    combo->clear();
    if (itemVazio)
        combo->addItem(QString(), QString());
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    for (q.open(); !q.eof(); q.next()) {
        const QString codigo = q.field(0).asString();
        combo->addItem(codigo + QStringLiteral(" - ") + q.field(1).asString(), codigo);
    }
}

void SelecionaCodigo(QComboBox *combo, const QString &codigo)
{
    const int i = combo->findData(codigo);
    combo->setCurrentIndex(i >= 0 ? i : (combo->count() > 0 && combo->itemData(0).toString().isEmpty() ? 0 : -1));
}

QString CodigoSelecionado(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

} // namespace tavil::backoffice
