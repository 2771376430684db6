// What the files of the settings form's own pages share: the includes, the module numbers, the forms of
// other subsystems and the small control builders.
#pragma once

#include "backoffice/settings/ui/parametrizacoes_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>

#include "backoffice/settings/charging_rules.h"
#include "backoffice/settings/scale_settings.h"
#include "backoffice/settings/settings_save.h"
#include "backoffice/settings/settings_table.h"
#include "platform/core/field_type.h"
#include "platform/core/scramble.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace paginas {

constexpr int kModuloCobranca = 15;
constexpr int kModuloSPC = 49;
constexpr int kRamoFarmacia = 26;

const QString kAtencao = QStringLiteral("Atenção");
// Forms of other subsystems, opened through the form registry.
const QString kModelosEmail = QStringLiteral("TfmGridEmailTemplate");
const QString kModelosWhatsApp = QStringLiteral("TfmGridWhatsAppTemplate");
const QString kTeste80Colunas = QStringLiteral("TformRelTeste80Colunas");
const QString kFrameTEF = QStringLiteral("TfraConfigDaxo");
const QString kDialogoStatus = QStringLiteral("TfrmCadStatusOrdemCompra");

inline EnvioEmailTeste &envioEmailTeste()
{
    static EnvioEmailTeste envio;
    return envio;
}

inline void aviso(const QString &texto)
{
    shared::CaixaMensagem(texto, kAtencao, platform::MbOk | platform::MbIconInformation);
}

inline QLabel *rotulo(const QString &texto, QWidget *pai, const char *nome = nullptr)
{
    auto *r = new QLabel(texto, pai);
    if (nome)
        r->setObjectName(QString::fromLatin1(nome));
    return r;
}

template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

inline QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = nomeado(new QTableWidget(pai), nome);
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setMinimumHeight(110);
    return g;
}

inline void defineCelula(QTableWidget *g, int linha, int coluna, const QString &texto,
                         const QColor &cor = QColor())
{
    auto *item = new QTableWidgetItem(texto);
    if (cor.isValid())
        item->setForeground(cor);
    g->setItem(linha, coluna, item);
}

inline bool temRecursoUsado(platform::db::Connection &conexao, int recurso)
{
    try {
        return shared::RecursoJaUsado(conexao, recurso);
    } catch (const platform::db::DbError &) {
        return true;
    }
}

} // namespace paginas
using namespace paginas;

} // namespace tavil::backoffice
