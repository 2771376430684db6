/*
 * Defines the program-wide values, some stored here and some as references to the shared routines'
 * variables.
 */
#include "backoffice/main/program_state.h"

#include "shared/routines/system/desktop_probes.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/numbers.h"

#include <QFileInfo>

namespace tavil::backoffice {

// An alias, not a copy: an assignment through either name is seen by both.
qint16 &iFuncionarioLogado = shared::CodigoFuncionarioLogado;
QString &sModuloAtual = shared::ModuloAtual;
QString sVersaoExe;
QString sUsuarioBanco;
QString &sFormatoPreco = shared::sFormatoPreco;
QString &sFormatoPrecoSimples = shared::sFormatoPrecoSimples;
QString &sFormatoQtde = shared::sFormatoQtde;
QString &sFormatoQtdeSimples = shared::sFormatoQtdeSimples;
int iCorListraPadrao = 15987689;
bool bBraskNovo = false;
QString sUrlApiPix;

const QString &NavegadorPadraoPrograma()
{
    // The static's initialiser runs once, so later calls skip the desktop query.
    static const QString nome = QFileInfo(shared::NavegadorPadrao()).fileName();
    return nome;
}

} // namespace tavil::backoffice
