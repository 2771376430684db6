/*
 * Saves filled register blocks to a file and gathers the messages their writers produce. The
 * caller sets the layout, fills the block records and calls a save method, which resolves the
 * path, points the writers at one temporary file, writes the blocks in order and then renames the
 * file into place. Records are cleared only after that rename, so a save that throws can be
 * repeated with the same data. Block V has a file of its own, and plain lines can go through the
 * same temporary-file steps without any records.
 */
#include "fiscal/paf/fsc_paf.h"

#include "platform/core/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavil::fiscal::paf {

namespace {

// Puts a temporary file in place of the final one, or removes it when anything went wrong.
class ArquivoTemporario
{
public:
    explicit ArquivoTemporario(const QString &final)
        : m_final(final), m_temporario(final + QStringLiteral(".tmp"))
    {
        // Starts from no file, so nothing left under this name by an interrupted run can end up in
        // the new one.
        QFile::remove(m_temporario);
    }
    ~ArquivoTemporario()
    {
        // Also runs while an exception from a writer or from Conclui unwinds, since m_concluido is
        // set only after the rename.
        if (!m_concluido)
            QFile::remove(m_temporario);
    }
    const QString &Nome() const { return m_temporario; }
    void Conclui()
    {
        // When nothing was written there is no temporary file, so an empty one is made to give the
        // rename a source.
        if (!QFile::exists(m_temporario)) {
            QFile vazio(m_temporario);
            vazio.open(QIODevice::WriteOnly);
        }
        // QFile::rename does not overwrite an existing file, so the old one has to go first.
        QFile::remove(m_final);
        if (!QFile::rename(m_temporario, m_final))
            throw EFscTXTClassErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(m_final));
        m_concluido = true;
    }

private:
    QString m_final;
    QString m_temporario;
    bool m_concluido = false;
};

void recolhe(TResultadoArquivoPAF &resultado, const TFscTXTClass &escritor)
{
    resultado.Mensagens += escritor.Mensagens;
    resultado.Avisos += escritor.Avisos;
}

} // namespace

// TrimString reads true from the start but reaches the writers only when it is set.
TFscPAF::TFscPAF() = default;

void TFscPAF::SetLayout(TLayoutPAF layout)
{
    // Setting the current layout again keeps the records; a real change drops them all, so choose
    // the layout before filling any block.
    if (layout == m_layout)
        return;
    LimparTodosRegistros();
    m_layout = layout;
}

void TFscPAF::SetTrimString(bool valor)
{
    // There is no shortcut for an unchanged value: setting true on a new object is what first
    // passes it to the writers.
    m_trimString = valor;
    for (TFscTXTClass *e : escritores())
        e->TrimString = valor;
}

std::vector<TFscTXTClass *> TFscPAF::escritores()
{
    return {&PAF_U, &PAF_A, &PAF_P, &PAF_E, &PAF_D, &PAF_S, &PAF_J, &PAF_V};
}

void TFscPAF::LimparTodosRegistros()
{
    PAF_U.LimpaRegistros();
    PAF_A.LimpaRegistros();
    PAF_P.LimpaRegistros();
    PAF_E.LimpaRegistros();
    PAF_D.LimpaRegistros();
    PAF_S.LimpaRegistros();
    PAF_V.LimpaRegistros();
    PAF_J.LimpaRegistros();
}

QString TFscPAF::ResolveCaminhoArquivo(const QString &Arquivo) const
{
    QString nome = Arquivo.trimmed();
    if (nome.isEmpty())
        throw EFscTXTClassErro(QStringLiteral("Caminho ou nome do arquivo não informado!"));
    // With Path "/dados", "x.txt" becomes "/dados/x.txt", while "sub/x.txt" keeps its own folder
    // and ignores Path.
    if (!nome.contains(u'/')) {
        const QString pasta = Path.trimmed().isEmpty() ? platform::programFolder() : Path.trimmed();
        nome = QDir(pasta).filePath(nome);
    }
    const QString pasta = QFileInfo(nome).absolutePath();
    if (!QDir().mkpath(pasta) || !QFileInfo(pasta).isDir())
        throw EFscTXTClassErro(QStringLiteral("Caminho do arquivo não existe!"));
    return nome;
}

TResultadoArquivoPAF TFscPAF::SaveToFile_RegistrosPAF(const QString &Arquivo)
{
    const QString final = ResolveCaminhoArquivo(Arquivo);
    ArquivoTemporario temporario(final);
    TResultadoArquivoPAF resultado;
    // All writers get the same temporary name, which is how the separate blocks land in one file.
    for (TFscTXTClass *e : escritores()) {
        e->LimpaConteudo();
        e->SetNomeArquivo(temporario.Nome());
    }
    PAF_U.WriteRegistroU1();
    PAF_U.WriteBuffer();
    recolhe(resultado, PAF_U);
    // Block U is written unconditionally, but each later block depends on its main list: with no
    // D2 record, nothing of block D is written.
    auto bloco = [&](bool preenchido, TFscTXTClass &escritor, auto escreve) {
        if (!preenchido)
            return;
        escreve();
        escritor.WriteBuffer();
        recolhe(resultado, escritor);
    };
    bloco(!PAF_A.RegistroA2.Vazia(), PAF_A, [&] { PAF_A.WriteRegistroA2(m_layout); });
    bloco(!PAF_P.RegistroP2.Vazia(), PAF_P, [&] { PAF_P.WriteRegistroP2(m_layout); });
    // The stock-position line (E3) belongs to the fiscal-printer files; this system never dates it.
    bloco(!PAF_E.RegistroE2.Vazia(), PAF_E, [&] { PAF_E.WriteRegistroE2(m_layout); });
    bloco(!PAF_D.RegistroD2.Vazia(), PAF_D, [&] { PAF_D.WriteRegistroD2(m_layout); });
    bloco(!PAF_S.RegistroS2.Vazia(), PAF_S, [&] { PAF_S.WriteRegistroS2(m_layout); });
    bloco(!PAF_J.RegistroJ1.Vazia(), PAF_J, [&] { PAF_J.WriteRegistroJ1(m_layout); });
    temporario.Conclui();
    // This empties block V too, although V is not written here, so save pending V records first
    // with SaveToFile_V.
    LimparTodosRegistros();
    resultado.Arquivo = final;
    return resultado;
}

TResultadoArquivoPAF TFscPAF::SaveToFile_V(const QString &Arquivo)
{
    const QString final = ResolveCaminhoArquivo(Arquivo);
    ArquivoTemporario temporario(final);
    PAF_V.LimpaConteudo();
    PAF_V.SetNomeArquivo(temporario.Nome());
    PAF_V.WriteRegistroV1(m_layout);
    PAF_V.WriteBuffer();
    temporario.Conclui();
    TResultadoArquivoPAF resultado;
    recolhe(resultado, PAF_V);
    resultado.Arquivo = final;
    PAF_V.LimpaRegistros();
    return resultado;
}

TResultadoArquivoPAF GravaLinhasCp1252(const QString &arquivo, const QStringList &linhas)
{
    // The path is used as given, without ResolveCaminhoArquivo, so its folder must already exist.
    ArquivoTemporario temporario(arquivo);
    TFscTXTClass escritor;
    escritor.Conteudo = linhas;
    escritor.SetNomeArquivo(temporario.Nome());
    escritor.WriteBuffer();
    temporario.Conclui();
    TResultadoArquivoPAF resultado;
    recolhe(resultado, escritor);
    resultado.Arquivo = arquivo;
    return resultado;
}

} // namespace tavil::fiscal::paf
