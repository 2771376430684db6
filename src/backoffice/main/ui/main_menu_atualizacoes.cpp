// The main window's program updates (check, install, copy, search) and the product tax export.
#include "backoffice/main/ui/main_menu_apoio.h"

namespace tavil::backoffice {

// --- program updates ---------------------------------------------------------------------------------

void TForm_Principal::aplicaEstadoAtualizacao(bool instalaHabilitado, bool verificaHabilitado)
{
    Item(QStringLiteral("InstalaVersaoNova"))->setEnabled(instalaHabilitado);
    Item(QStringLiteral("VerificaAtualizacaoNova"))->setEnabled(verificaHabilitado);
    // An update announced and not downloaded yet: the updates menu shows the update picture.
    if (!instalaHabilitado && sResponseApi.startsWith(QLatin1Char('1'))) {
        shared::TFormImagens imagens;
        Item(QStringLiteral("Atualizao1"))->setIcon(QIcon(imagens.Imagem(QStringLiteral("ImageAtualiza1"))));
    }
}

void TForm_Principal::VerificaAtualizacaoNovaClick(QObject *sender)
{
    const bool pedido = sender && sender == Item(QStringLiteral("VerificaAtualizacaoNova"));
    const std::optional<QString> resposta =
        ConsultaAtualizacao(EnderecoServicoAtualizacao(), sCNPJEmitente, OpcoesHttpAtualizacao);
    if (!resposta) {
        // asked from the menu, a service that does not answer is said
        if (pedido)
            shared::MostraMensagem(
                QStringLiteral("Não foi possível consultar a versão atual. Verifique a conexão "
                               "com a internet e tente novamente."),
                platform::MessageKind::Warning);
        return;
    }
    sResponseApi = *resposta;
    const QString pacote = PacoteDaResposta(sResponseApi);
    const QString pastaAtualizacao = PastaAtualizacao(sAtual);
    const bool baixado = !pacote.isEmpty() && QFileInfo(QDir(pastaAtualizacao).filePath(pacote)).isFile();
    if (sender == this) {
        // The daily check of the start-up: only the two items follow the answer.
        aplicaEstadoAtualizacao(baixado, !baixado);
        return;
    }
    const QChar primeiro = sResponseApi.isEmpty() ? QChar() : sResponseApi.at(0);
    if (primeiro == QLatin1Char('0')) {
        if (pedido)
            shared::MostraMensagem(QStringLiteral("Versão instalada é a atual."),
                                   platform::MessageKind::Information);
        return;
    }
    if (primeiro == QLatin1Char('2')) {
        Item(QStringLiteral("InstalaVersaoNova"))->setEnabled(false);
        if (pedido)
            shared::MostraMensagem(QStringLiteral("Atualização não disponível."),
                                   platform::MessageKind::Information);
        return;
    }
    if (!pedido)
        return;
    if (baixado) {
        aplicaEstadoAtualizacao(true, false);
        InstalaVersaoNovaClick();
        return;
    }
    aplicaEstadoAtualizacao(false, true);
    if (pacote.isEmpty())
        return; // an answer without a usable package name: nothing to download
    shared::MostraMensagem(
        QStringLiteral("Sistema com Atualização Disponível.\rApós concluído o download, clique no "
                       "Menu Atualização e escolha a opção: ") +
            Item(QStringLiteral("InstalaVersaoNova"))->text().mid(1, 30),
        platform::MessageKind::Information);
    QString build;
    QString idCidade;
    try {
        const TConsultasPrincipal consultas(m_dm.SQLConnPrincipal);
        build = consultas.BuildBanco();
        if (const auto emitente = consultas.Emitente())
            idCidade = emitente->idCidade;
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
    shared::ChamaAtualizador(sAtual, pacote, build, sVersaoExe, shared::UFDaCidade(idCidade),
                             QStringLiteral("1"), false);
}

void TForm_Principal::InstalaVersaoNovaClick()
{
    const QString pacote = PacoteDaResposta(sResponseApi);
    if (shared::CaixaMensagemJanela(
            this,
            QStringLiteral("Já existe o arquivo da nova versão baixado em seu computador.\r"
                           "Iniciar a instalação?"),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    if (pacote.isEmpty())
        return;
    // The installation is the update client's, started only when it may be trusted.
    const QString programa = QDir(sAtual).filePath(shared::ProgramaAtualizador());
    if (!shared::ArquivoInstalacaoConfiavel(programa, sAtual, true)) {
        shared::MostraMensagem(QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(programa),
                               platform::MessageKind::Information);
        return;
    }
    shared::lancadorDesktop().iniciaPrograma(programa, {pacote}, sAtual);
}

void TForm_Principal::CopiarArquivosClick()
{
    VerificaAtualizacaoNovaClick(Item(QStringLiteral("CopiarArquivos")));
    const QString pacote = PacoteDaResposta(sResponseApi);
    const QDir pasta(PastaAtualizacao(sAtual));
    QString origem;
    if (!pacote.isEmpty() && QFileInfo(pasta.filePath(pacote)).isFile())
        origem = pasta.filePath(pacote);
    else if (!pacote.isEmpty() && QFileInfo(pasta.filePath(QStringLiteral("__") + pacote)).isFile())
        origem = pasta.filePath(QStringLiteral("__") + pacote);
    if (origem.isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("Arquivos para atualização não encontrados!\rCaso precise realizar a "
                           "instalação em outros computadores, efetue o download no site ou o "
                           "CD de instalação"),
            platform::MessageKind::Information);
        return;
    }
    const QString sugerido = sResponseApi.mid(2, 11) + QStringLiteral(".exe");
    const QString destino =
        EscolheArquivoCopia
            ? EscolheArquivoCopia(sugerido)
            : QFileDialog::getSaveFileName(this, QString(), sugerido, QStringLiteral("Aplicativo (*.exe)"));
    if (destino.isEmpty())
        return;
    if (QFile::exists(destino))
        QFile::remove(destino);
    if (!QFile::copy(origem, destino))
        shared::MostraMensagem(QStringLiteral("Não foi possível copiar o arquivo para ") + destino,
                               platform::MessageKind::Error);
}

void TForm_Principal::BuscarAtualizacoesClick()
{
    if (shared::CaixaMensagemJanela(
            this,
            QStringLiteral("É necessário fechar o sistema para procurar atualizações.\r"
                           "Encerrar o sistema?"),
            QStringLiteral("Buscar atualizações"),
            platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    try {
        TConsultasPrincipal(m_dm.SQLConnPrincipal).PedeBuscaAtualizacao();
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
        return;
    }
    const QString programa = shared::ExecutavelPrograma();
    if (!shared::lancadorDesktop().iniciaPrograma(programa, {}, sAtual))
        return;
    if (EncerraProcesso)
        EncerraProcesso(0);
    else
        std::exit(0);
}

// --- product tax export ----------------------------------------------------------------------------

void TForm_Principal::Exportararquivocomdadosdetributaodosprodutos1Click()
{
    const QString arquivo = EscolheArquivoTributacao
                                ? EscolheArquivoTributacao(sAtual)
                                : QFileDialog::getSaveFileName(
                                      this, QString(), QDir(sAtual).filePath(QStringLiteral("Estoque.csv")),
                                      QStringLiteral("Arquivo (*.csv)"));
    if (arquivo.isEmpty())
        return;
    const QString comExtensao =
        QFileInfo(arquivo).suffix().isEmpty() ? arquivo + QStringLiteral(".csv") : arquivo;
    try {
        ExportaTributacaoProdutos(m_dm.SQLConnPrincipal, comExtensao);
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Erro ao gerar o arquivo."), platform::MessageKind::Error);
        return;
    }
    shared::MostraMensagem(QStringLiteral("Arquivo gerado com sucesso."), platform::MessageKind::Information);
    shared::RegistraUsoRecurso(3, shared::trec126_Exportacao_Tributos, 1);
}

} // namespace tavil::backoffice
