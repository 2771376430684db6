/*
 * Keeps and applies the column order, visibility and width an employee has stored for a grid.
 * CarregaColunasGrid is the whole path: it reads the rows, seeds them from the dataset's field
 * order when there are none, and hands them to MontaColunasGrid, which changes the fields first
 * and then builds and reorders the column list. That last step relies on the order LeColunasGrid
 * gives, with hidden rows ahead of positioned ones.
 */
#include "shared/routines/browse/grid_column_rows.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

using platform::dataset::ClientDataSet;
using platform::dataset::Field;
using platform::dataset::GridColumn;

// Reads the row first, both to choose between update and insert and to learn the width to keep.
// With 120 stored, a call with largura 0 writes 120 again, while one with 80 writes 80. A
// std::exception from either query becomes the true result, so a caller that ignores the result
// does not learn of the failure.
bool GravaColunaGrid(platform::db::Connection &conexao, const QString &campo, int posicao, int modulo,
                     int idFuncionario, int largura)
{
    try {
        platform::db::Query leitura(conexao,
                                    QStringLiteral("select TAMANHO from TB_FUNC_MOD_COLUNA_SIS where "
                                                   "ID_MODULO = :ID_MODULO and ID_FUNCIONARIO = "
                                                   ":ID_FUNCIONARIO and CAMPO = :CAMPO"));
        leitura.param(QStringLiteral("ID_MODULO")).setInteger(modulo);
        leitura.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
        leitura.param(QStringLiteral("CAMPO")).setString(campo);
        leitura.open();
        const bool existe = !leitura.eof();
        const int gravado = existe ? leitura.field(0).asInteger() : 0;
        leitura.close();
        if (gravado > 0 && largura < 1)
            largura = gravado;

        platform::db::Query escrita(
            conexao,
            existe ? QStringLiteral("update TB_FUNC_MOD_COLUNA_SIS set VALOR = :VALOR, TAMANHO = :TAMANHO "
                                    "where ID_MODULO = :ID_MODULO and ID_FUNCIONARIO = :ID_FUNCIONARIO "
                                    "and CAMPO = :CAMPO")
                   : QStringLiteral("insert into TB_FUNC_MOD_COLUNA_SIS (VALOR, ID_MODULO, ID_FUNCIONARIO, "
                                    "CAMPO, TAMANHO) values (:VALOR, :ID_MODULO, :ID_FUNCIONARIO, :CAMPO, "
                                    ":TAMANHO)"));
        escrita.param(QStringLiteral("VALOR")).setInteger(posicao);
        escrita.param(QStringLiteral("TAMANHO")).setInteger(largura);
        escrita.param(QStringLiteral("ID_MODULO")).setInteger(modulo);
        escrita.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
        escrita.param(QStringLiteral("CAMPO")).setString(campo);
        escrita.execute();
        return false;
    } catch (const std::exception &) {
        return true;
    }
}

QVector<TColunaGrid> LeColunasGrid(platform::db::Connection &conexao, int modulo, int idFuncionario)
{
    QVector<TColunaGrid> linhas;
    platform::db::Query q(conexao,
                          QStringLiteral("select CAMPO, VALOR, TAMANHO from TB_FUNC_MOD_COLUNA_SIS where "
                                         "(ID_MODULO = :ID_MODULO) and (ID_FUNCIONARIO = :ID_FUNCIONARIO) "
                                         "order by VALOR, CAMPO"));
    q.param(QStringLiteral("ID_MODULO")).setInteger(modulo);
    q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
    for (q.open(); !q.eof(); q.next())
        linhas.append({q.field(0).asString(), q.field(1).asInteger(), q.field(2).asInteger()});
    return linhas;
}

namespace {

// The comparison is case-sensitive and the first match wins. The pointer goes into `linhas`, so it
// holds only while that list is unchanged.
const TColunaGrid *linhaDoCampo(const QVector<TColunaGrid> &linhas, const QString &campo)
{
    for (const TColunaGrid &l : linhas)
        if (l.campo == campo)
            return &l;
    return nullptr;
}

bool etiquetaOculta(const Field &f)
{
    return f.tag() == 1 || f.tag() == 2;
}

QString semMarcaOrdem(QString rotulo)
{
    if (rotulo.startsWith(QChar(0x00BB)) || rotulo.startsWith(QChar(0x00AB)))
        rotulo.remove(0, 1);
    return rotulo;
}

} // namespace

QVector<GridColumn> MontaColunasGrid(ClientDataSet &dataSet, const QVector<TColunaGrid> &linhas, int modulo)
{
    const int campos = dataSet.fieldCount();
    for (int i = 0; i < campos; ++i) {
        Field &f = dataSet.field(i);
        const TColunaGrid *l = linhaDoCampo(linhas, f.fieldName());
        const int valor = l ? l->valor : i;
        // Visibility is only narrowed here: f.visible() takes part in the test, so a layout that
        // shows a column does not bring back a field hidden earlier. A field without a row takes
        // its own index, which cannot be -1.
        f.setVisible(valor != -1 && f.visible() && !etiquetaOculta(f));
    }

    QVector<GridColumn> colunas;
    for (int i = 0; i < campos; ++i) {
        Field &f = dataSet.field(i);
        const TColunaGrid *l = linhaDoCampo(linhas, f.fieldName());
        // At least one decimal is shown: a size of 2 gives "#,0.00" and a size of 0 gives "#,0.0".
        if (modulo == 48 && (f.dataType() == platform::ftFMTBcd || f.dataType() == platform::ftBCD))
            f.setDisplayFormat(QStringLiteral("#,0.") + QString(qMax(1, f.size()), QLatin1Char('0')));
        f.setDisplayLabel(semMarcaOrdem(f.displayLabel()));
        GridColumn c;
        c.fieldName = f.fieldName();
        c.title = f.displayLabel();
        c.width = l && l->tamanho > 0 ? l->tamanho : 0;
        c.visible = f.visible();
        colunas.append(c);
    }

    const int ultima = int(colunas.size()) - 1;
    // Slot for the next hidden column, filled from the end backwards. With columns A B C D and A
    // and B hidden, A moves to 3 (B C D A), then B to 2 (C D B A), and the positioned rows then
    // settle C and D in front.
    int ultimaOculta = ultima;
    for (const TColunaGrid &l : linhas) {
        int origem = -1;
        for (int c = 0; c < campos && c < colunas.size(); ++c)
            if (colunas[c].fieldName == l.campo) {
                origem = c;
                break;
            }
        if (origem < 0)
            continue;
        if (l.valor == -1) {
            if (ultimaOculta < 0)
                continue;
            colunas.move(origem, ultimaOculta--);
        } else {
            // The target must be an index inside the list, so position 9 among four columns
            // becomes 3.
            colunas.move(origem, qBound(0, l.valor, ultima));
        }
    }
    return colunas;
}

QVector<GridColumn> CarregaColunasGrid(platform::db::Connection &conexao, const QString &nomeModulo,
                                       ClientDataSet &dataSet)
{
    const int modulo = NumeroModulo(nomeModulo);
    const int funcionario = CodigoFuncionarioLogado;
    QVector<TColunaGrid> linhas = LeColunasGrid(conexao, modulo, funcionario);
    if (linhas.isEmpty()) {
        // The results of these writes are not looked at; the second read decides. If nothing was
        // stored, the list stays empty and the dataset's own order and default widths apply.
        for (int i = 0; i < dataSet.fieldCount(); ++i)
            GravaColunaGrid(conexao, dataSet.field(i).fieldName(), i, modulo, funcionario, 0);
        linhas = LeColunasGrid(conexao, modulo, funcionario);
    }
    return MontaColunasGrid(dataSet, linhas, modulo);
}

} // namespace tavil::shared
