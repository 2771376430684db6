#pragma once

#include <functional>
#include <initializer_list>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// The forms one subsystem opens from another: each subsystem installs a maker under the form's class name
// ("TFormCadNaturezas"), and the opener asks the registry by that name, so that the opener does not link
// the form's subsystem. A form whose maker is not installed cannot be opened (FormularioInstalado).
namespace tavil::shared {

// Makes the form with `dono` as its owner (parent; null: no owner, a top-level window).
using FabricaFormulario = std::function<QWidget *(QWidget *dono)>;

// Installs (or, with an empty maker, removes) the maker of a class; returns the maker it replaces.
FabricaFormulario RegistraFormulario(const QString &classe, FabricaFormulario fabrica);
bool FormularioInstalado(const QString &classe);
// The classes installed, sorted.
QStringList FormulariosInstalados();

// A new form of the class, its object property "classeFormulario" set to the class; null when the class
// is not installed.
QWidget *CriaFormulario(const QString &classe, QWidget *dono);
// A live form made from the class by CriaFormulario (the first found), or null.
QWidget *FormularioExistente(const QString &classe);

// The ways a form is opened from a menu:
// - Modal: created with the owner, shown modally, freed; the reference is cleared.
// - ModalRetido: the form left in the reference by the previous opening is destroyed first, then a new
//   one is created without owner (the application's) and shown modally; it stays in the reference.
// - PorAbreFormulario: AbreFormulario as a new instance with the tag (a dialog runs modally and is freed;
//   any other window stays open beside the main window).
// - Criado: created without owner; the form shows itself (shown here when it did not).
enum class TModoAbertura { Modal, ModalRetido, PorAbreFormulario, Criado };

// Opens the class in that way. The result: the dialog's modal result (ModalResult numbers); mrCancel (2)
// for a form that is not a dialog; -1 when the class is not installed (nothing is opened). A window that
// is not a dialog shown "modally" is shown window-modal and left open.
int AbreFormularioRegistrado(const QString &classe, TModoAbertura modo, QWidget *dono,
                             QPointer<QWidget> &referencia, int tag = 0);
int AbreFormularioRegistrado(const QString &classe, TModoAbertura modo, QWidget *dono, int tag = 0);

// The tooltip of a menu item whose form is not installed yet.
inline const QString kTextoNaoDisponivel = QStringLiteral("Ainda não disponível nesta versão");

// --- availability of the controls that open installed classes
// Menus, buttons and context actions name the class (or installed action) that does their work. While the
// class is not installed the control is disabled with the tooltip kTextoNaoDisponivel; it enables by itself
// when the class is installed (if its own rule allows it). `controle` is a QAction or a QWidget.
void RequerFormulario(QObject *controle, const QString &classe);
// Controls whose work is not built yet: disabled, with the tooltip kTextoNaoDisponivel. Each is a QAction or
// a QWidget.
void DefineIndisponivel(std::initializer_list<QObject *> controles);
// The tooltip the control shows while it is available (kept while it is not).
void DefineDicaDisponivel(QObject *controle, const QString &dica);
// The class the control needs (empty: none; its work is the window's own).
QString FormularioRequerido(const QObject *controle);
// Whether the control's work can be done: it needs no class, or its class is installed.
bool ControleDisponivel(const QObject *controle);
// Sets the state the opener's rule gives the control (rights, the current row): enabled only when `permitido`
// and available; the rule is kept for the next change of the installed classes.
void DefineHabilitado(QObject *controle, bool permitido);
// Applies availability to the control (with the rule last given, enabled when none was) or to every action
// and widget under `raiz` that needs a class.
void AplicaDisponibilidade(QObject *controle);
void AplicaDisponibilidades(QObject *raiz);
// Runs `aviso` after every installation or removal of a class, while `contexto` lives.
void AoMudarInstalacoes(QObject *contexto, std::function<void()> aviso);
// The controls under `raiz` (menus' actions included) that need a class.
QList<QObject *> ControlesComRequisito(QObject *raiz);

} // namespace tavil::shared
