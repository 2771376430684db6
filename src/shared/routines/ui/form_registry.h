#pragma once

#include <functional>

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

} // namespace tavil::shared
