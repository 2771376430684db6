#pragma once
// A program started as a whole process, as a store starts it, with the start probe preloaded: the time from
// just before the process is made to the first showing of the window the probe watches (the loader, the
// libraries' initialisation, the program's own start), and the CPU the process used until then.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace tavil::bench {

struct InicioProcesso
{
    bool ok = false;
    double paredeMs = 0; // process made to the window shown
    double cpuMs = 0;    // user and system time of the process
    std::string falha;   // why there is no figure (the message shown, the exit status)
};

// Starts `programa` with `argumentos`, the environment with `ambiente` ("NAME=value") laid over it and the
// probe `sonda` watching for the window named `janela`; a process that neither shows it nor ends within a
// minute is killed.
inline InicioProcesso IniciaAteJanela(const std::string &sonda, const std::string &programa,
                                      const std::vector<std::string> &argumentos,
                                      const std::vector<std::string> &ambiente, const std::string &janela)
{
    InicioProcesso r;
    char saida[] = "/tmp/tavil-sonda-XXXXXX";
    const int fd = mkstemp(saida);
    if (fd < 0) {
        r.falha = "arquivo da sonda não criado";
        return r;
    }
    close(fd);
    std::vector<std::string> variaveis = ambiente;
    variaveis.push_back("LD_PRELOAD=" + sonda);
    variaveis.push_back("TAVIL_SONDA_JANELA=" + janela);
    variaveis.push_back(std::string("TAVIL_SONDA_SAIDA=") + saida);
    std::vector<std::string> textos;
    for (char **e = environ; *e; ++e) {
        const char *igual = std::strchr(*e, '=');
        const std::string nome(*e, igual ? size_t(igual - *e) : std::strlen(*e));
        bool sobreposta = false;
        for (const std::string &v : variaveis)
            sobreposta = sobreposta || v.compare(0, nome.size() + 1, nome + "=") == 0;
        if (!sobreposta)
            textos.emplace_back(*e);
    }
    textos.insert(textos.end(), variaveis.begin(), variaveis.end());
    std::vector<char *> envp;
    for (std::string &t : textos)
        envp.push_back(t.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{programa};
    args.insert(args.end(), argumentos.begin(), argumentos.end());
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    timespec inicio{};
    clock_gettime(CLOCK_MONOTONIC, &inicio);
    pid_t pid = 0;
    if (posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        r.falha = "não foi possível iniciar " + programa;
        unlink(saida);
        return r;
    }
    int status = 0;
    rusage uso{};
    for (int espera = 0;; ++espera) {
        if (espera == 60000)
            kill(pid, SIGKILL);
        if (wait4(pid, &status, espera >= 60000 ? 0 : WNOHANG, &uso) == pid)
            break;
        usleep(1000);
    }
    std::string lido;
    if (FILE *f = std::fopen(saida, "r")) {
        char linha[1024] = {};
        if (std::fgets(linha, sizeof linha, f))
            lido = linha;
        std::fclose(f);
    }
    unlink(saida);
    r.cpuMs = double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 +
              double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
    if (lido.empty() || lido.compare(0, 8, "mensagem") == 0 || lido.compare(0, 6, "janela") == 0) {
        r.falha = lido.empty() ? "a janela " + janela + " não foi mostrada (saída " +
                                     std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")"
                               : lido;
        return r;
    }
    const double mostrada = std::strtod(lido.c_str(), nullptr) / 1e6;
    r.paredeMs = mostrada - (double(inicio.tv_sec) * 1e3 + double(inicio.tv_nsec) / 1e6);
    r.ok = true;
    return r;
}

} // namespace tavil::bench
