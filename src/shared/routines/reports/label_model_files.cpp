/*
 * Finds out whether a label model is a standard one, reads or rewrites the report name stored in
 * it, and copies, deletes or renames its file. Copying and renaming change the file first and then
 * put a matching name inside through RenomeiaRelatorioFR; its result is not looked at, so the new
 * file stands even when the name could not be saved. Deleting and renaming turn standard models
 * away before asking the user anything. Callers learn the outcome from the returned bool or path,
 * where an empty path means that no new file name came about.
 */
#include "shared/routines/reports/label_model_files.h"

#include <QFile>
#include <QFileInfo>

#include "platform/report/report_definition.h"
#include "platform/report/report_error.h"
#include "platform/report/report_json.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

namespace {

const QString Extensao = QStringLiteral(".fr3");
const QString MarcaPadrao = QStringLiteral("_Kv.fr3");

// A caption as a report name: every "_" a blank, every ".fr3" removed.
QString nomeDeLegenda(QString legenda)
{
    // For example "Gondola_40x20.fr3" becomes "Gondola 40x20".
    legenda.replace(QLatin1Char('_'), QLatin1Char(' '));
    legenda.remove(Extensao);
    return legenda;
}

} // namespace

bool EhModeloPadrao(const QString &arquivo)
{
    return arquivo.contains(MarcaPadrao);
}

QString NomeModeloRelatorio(const QString &caminho)
{
    platform::report::Report relatorio;
    try {
        platform::report::loadReport(relatorio, caminho);
    } catch (const platform::report::ReportError &) {
        relatorio.name.clear(); // no definition of ours: no name
    }
    if (!relatorio.name.isEmpty())
        return relatorio.name;
    return nomeDeLegenda(QFileInfo(caminho).fileName());
}

bool RenomeiaRelatorioFR(const QString &caminho, const QString &legenda)
{
    platform::report::Report relatorio;
    try {
        // The whole definition is loaded and written back, as the name is part of it; a failure in
        // either step ends in the same catch.
        platform::report::loadReport(relatorio, caminho);
        relatorio.name = nomeDeLegenda(legenda);
        platform::report::saveReport(relatorio, caminho);
    } catch (const platform::report::ReportError &) {
        return false;
    }
    return true;
}

QString DuplicaModeloEtiqueta(const QString &origem)
{
    // "A_Kv.fr3" tries "A.fr3", then "A_Kv_2.fr3", "A_Kv_3.fr3" and so on, none of which counts as
    // standard. A model without the mark starts with its own path, which exists, so its first copy
    // is "_2".
    QString destino = QString(origem).replace(MarcaPadrao, Extensao);
    for (int n = 2; QFileInfo::exists(destino); ++n)
        destino = QString(origem).replace(Extensao, QStringLiteral("_%1%2").arg(n).arg(Extensao));
    // QFile::copy refuses an existing target, so a file that appears after the search is not
    // overwritten.
    if (!QFile::copy(origem, destino))
        return {};
    RenomeiaRelatorioFR(destino, QFileInfo(destino).fileName());
    return destino;
}

bool ExcluiModeloEtiqueta(const QString &caminho)
{
    if (EhModeloPadrao(caminho)) {
        MostraMensagem(QStringLiteral("Não é possível excluir um modelo padrão"), MessageKind::Information);
        return false;
    }
    const QString pergunta = QStringLiteral("Tem certeza que deseja excluir o modelo \"") + caminho +
                             QStringLiteral("\".\rATENÇÃO: Esta ação não pode ser desfeita.");
    if (CaixaMensagem(pergunta, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return false;
    return QFile::remove(caminho);
}

QString RenomeiaModeloEtiqueta(const QString &caminho, const QString &prefixo,
                               const PerguntaNomeModelo &pergunta)
{
    if (EhModeloPadrao(caminho)) {
        MostraMensagem(QStringLiteral("Não é possível renomear um relatório padrão."),
                       MessageKind::Information);
        return {};
    }
    const QFileInfo info(caminho);
    const QString pasta = info.path();
    const QString arquivoAntigo = info.fileName();
    // With the prefix "Eti_", the file "Eti_Gondola.fr3" is proposed as "Gondola"; both parts are
    // put back after the answer.
    QString nome = arquivoAntigo;
    const int extensao = nome.indexOf(Extensao);
    if (extensao >= 0)
        nome.remove(extensao, Extensao.size());
    if (!prefixo.isEmpty()) {
        const int p = nome.indexOf(prefixo);
        if (p >= 0)
            nome.remove(p, prefixo.size());
    }

    QString resposta = nome;
    if (pergunta)
        pergunta(resposta, QStringLiteral("Renomear"),
                 QStringLiteral("Informe o novo nome da etiqueta ") + prefixo);

    const QString arquivoNovo = prefixo + resposta + Extensao;
    // Compared before the answer is checked, so a cancelled question that leaves the name as it
    // was ends without a message.
    if (arquivoNovo == arquivoAntigo)
        return {};
    // The answer is joined to the folder below, so a "/" or ".." could lead the file out of it.
    if (resposta.trimmed().isEmpty() || resposta.contains(QLatin1Char('/')) ||
        resposta.contains(QStringLiteral(".."))) {
        MostraMensagem(QStringLiteral("Nome de etiqueta inválido: \"") + resposta +
                           QStringLiteral("\".\rInforme um nome sem \"/\" e sem \"..\"."),
                       MessageKind::Information);
        return {};
    }
    const QString novoCaminho = pasta + QLatin1Char('/') + arquivoNovo;
    // QFile::rename does not replace an existing file: a name already taken ends here too.
    if (!QFile::rename(caminho, novoCaminho)) {
        MostraMensagem(QStringLiteral("Não foi possível renomear o modelo \"") + arquivoAntigo +
                           QStringLiteral("\" para \"") + arquivoNovo + QStringLiteral("\"."),
                       MessageKind::Warning);
        return {};
    }
    RenomeiaRelatorioFR(novoCaminho, resposta);
    return novoCaminho;
}

} // namespace tavil::shared
